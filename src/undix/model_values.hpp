// The values of a loaded model and what holds them: a read-only mapping of the
// model file where the system allows one, so that a run touches only the
// pages of the nodes it needs, or else a copy read into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "checked_reader.hpp"
#include "file_mapping.hpp"
#include "node_values.hpp"

namespace undix {

class ModelValues {
  public:
    ModelValues() = default;
    // Values made in memory, in this machine's number order.
    explicit ModelValues(std::span<const std::int16_t> values);
    ModelValues(std::initializer_list<std::int16_t> values)
        : ModelValues(std::span(values.begin(), values.size())) {}

    // Serves `count` values from the reader's position and moves past them.
    // The caller has checked that the file holds them. False when they can
    // be neither mapped nor read.
    bool Load(model_format::CheckedReader& file, std::uint32_t count);

    NodeValues View() const {
        return {mapping_.IsMapped() ? mapping_.Data() : memory_.data(), count_};
    }
    std::size_t size() const { return count_; }
    std::int16_t operator[](std::size_t i) const { return View()[i]; }
    bool IsMapped() const { return mapping_.IsMapped(); }
    // False once the mapped model file was cut short or rewritten in place
    // since it was loaded: values read from it are then no model's.
    bool Unchanged() const { return mapping_.Unchanged(); }

  private:
    bool Read(model_format::CheckedReader& file, std::uint32_t count);

    platform::FileMapping mapping_;
    std::vector<std::byte> memory_;  // little-endian, as in the file
    std::size_t count_ = 0;
};

// How models are loaded from here on. Mapping is the normal way; reading the
// values whole is the fallback, which tests and benchmarks choose on purpose
// to compare the two.
enum class ValuesSource { MapWherePossible, ReadWhole };
void ChooseValuesSource(ValuesSource source);

}  // namespace undix
