// The previews of the wizard pages: the first lines of the input file, split
// by the page's settings or whole.
#pragma once

#include <string>
#include <vector>

#include "preview_grid.hpp"
#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane {

// The last line of the file a preview shows.
constexpr int kLastPreviewLine = 50;

// Lines iStartLine to 50 of `path`, split with sDelimiter and
// iConsecutiveAsOne, one row per line, into `grid`, which is then shown on
// `page`. A file that cannot be opened gives an empty preview and a message.
void RefreshPreview(SharedState& state, UserInterface& ui, const std::string& path, Page page,
                    PreviewGrid& grid);

// For a file without lines to show (a binary grid): cell (1, 1) reads "No
// preview available for this file.", in a column as wide as a raw preview's.
void ShowNoPreview(UserInterface& ui, Page page, PreviewGrid& grid);

// `lines` as they are, one row each, numbered as a raw preview's.
void ShowLinesPreview(UserInterface& ui, Page page, const std::vector<std::string>& lines,
                      PreviewGrid& grid);

// Lines `startLine` to 50 of `path`, whole, one row per line.
void LoadRawPreview(UserInterface& ui, const std::string& path, Page page, int startLine,
                    PreviewGrid& grid);

}  // namespace brivane
