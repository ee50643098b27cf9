// dPoints, the point table every reader fills: columns 0 to N of four doubles
// (X, Y, separation, exclusion mark), point k in column k, column 0 never a
// point. The four fields of one point lie next to each other: field f of
// column k is element 4k + f of the storage, the layout the model writer takes.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "large_pages.hpp"

namespace brivane {

constexpr int kFieldX = 0;
constexpr int kFieldY = 1;
constexpr int kFieldSeparation = 2;
constexpr int kFieldExclusion = 3;
constexpr int kFieldsPerPoint = 4;

constexpr double kNoSeparation = 32767.0;  // a node without value
constexpr double kExcludedMark = -1.0;

// Leaves new elements uninitialised unless a value is given, so that a reader
// that writes every entry need not have the table zeroed first. Tables of
// many points (a global raster takes a gigabyte) lie in large pages, which
// spares most of the page faults of filling them.
template <typename T>
struct DefaultInitAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    static constexpr std::size_t kLargeBlock = std::size_t{32} << 20;

    T* allocate(std::size_t count) {
        std::size_t bytes = count * sizeof(T);
        if (bytes < kLargeBlock) return std::allocator<T>::allocate(count);
        void* block = ::operator new (bytes, std::align_val_t{platform::kLargePageBytes});
        platform::AdviseLargePages(block, bytes);
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t count) {
        if (count * sizeof(T) < kLargeBlock) return std::allocator<T>::deallocate(block, count);
        ::operator delete (block, std::align_val_t{platform::kLargePageBytes});
    }
    template <typename U>
    void construct(U* place) {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

class PointTable {
  public:
    // The upper column bound N (the number of points); -1 while the table
    // has no columns at all.
    long UpperBound() const { return static_cast<long>(data_.size() / kFieldsPerPoint) - 1; }

    // Columns 0 to `upper`, every entry 0.0.
    void ResizeDiscarding(long upper);
    // Columns 0 to `upper`; columns that stay keep their values, new ones are 0.0.
    void ResizeKeeping(long upper);
    // Columns 0 to `upper` with undefined contents: for a reader that writes
    // every entry of every column itself.
    void ResizeForOverwrite(long upper);

    double& At(int field, long column) { return data_[Index(field, column)]; }
    double At(int field, long column) const { return data_[Index(field, column)]; }

    // The whole table, columns 0 to N, for the model writer.
    const double* Data() const { return data_.data(); }

  private:
    static std::size_t Index(int field, long column) {
        return static_cast<std::size_t>(column) * kFieldsPerPoint + static_cast<std::size_t>(field);
    }

    std::vector<double, DefaultInitAllocator<double>> data_;
};

}  // namespace brivane
