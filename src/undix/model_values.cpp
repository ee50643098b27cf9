/*
 * Fills a model's value store from numbers in memory or from a model file, by mapping or by
 * reading. Each way leaves little-endian bytes, so View() serves them alike. Load consults one
 * process-wide choice at every call.
 */
#include "model_values.hpp"

namespace undix {

namespace {

ValuesSource chosenSource = ValuesSource::MapWherePossible;

}  // namespace

void ChooseValuesSource(ValuesSource source) {
    chosenSource = source;
}

ModelValues::ModelValues(std::span<const std::int16_t> values)
    : memory_(values.size() * sizeof(std::int16_t)), count_(values.size()) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Shifts on an unsigned copy give the same bytes on every machine: -2 is 0xFFFE, stored as
        // FE, FF.
        const auto bits = static_cast<std::uint16_t>(values[i]);
        memory_[2 * i] = static_cast<std::byte>(bits & 0xFF);
        memory_[2 * i + 1] = static_cast<std::byte>(bits >> 8);
    }
}

bool ModelValues::Load(model_format::CheckedReader& file, std::uint32_t count) {
    // Emptied first, so that a failed load leaves a count of 0 and no old mapping, which View()
    // would prefer to memory_.
    mapping_ = {};
    memory_.clear();
    count_ = 0;
    const std::uint64_t bytes = std::uint64_t{count} * sizeof(std::int16_t);
    const bool mapped =
        chosenSource == ValuesSource::MapWherePossible && file.MapBytes(bytes, mapping_);
    if (!mapped && !Read(file, count)) return false;
    count_ = count;
    return true;
}

bool ModelValues::Read(model_format::CheckedReader& file, std::uint32_t count) {
    memory_.resize(std::size_t{count} * sizeof(std::int16_t));
    return file.ReadBytes({reinterpret_cast<std::uint8_t*>(memory_.data()), memory_.size()});
}

}  // namespace undix
