/*
 * Keeps each message's text in order of arrival and answers at once, with No to a YesNo question
 * and Ok otherwise.
 */
#include "quiet_ui.hpp"

namespace fuzz {

brivane::MessageAnswer QuietUi::ShowMessage(brivane::MessageStyle, const std::string&,
                                            const std::string& text,
                                            brivane::MessageButtons buttons) {
    messages.push_back(text);
    return buttons == brivane::MessageButtons::YesNo ? brivane::MessageAnswer::No
                                                     : brivane::MessageAnswer::Ok;
}

}  // namespace fuzz
