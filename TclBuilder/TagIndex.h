#ifndef WALLSCRIPT_TAGINDEX_H
#define WALLSCRIPT_TAGINDEX_H

// The names (tags) of a list of entries to the place of the first entry of
// each: the lookup of every node an element names, and of every element
// name against the others. A mesh names its nodes and elements from a
// dense range, so they are looked up in a table by tag; the tags of a
// sparse list go to a hash map.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

class TagIndex {
 public:
  /// What find gives for a tag no entry has.
  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  TagIndex() = default;
  /// The index of count entries, the k-th named tagOf(k) (an int).
  template <class TagOf>
  TagIndex(std::size_t count, TagOf tagOf);

  /// The place of the first entry named tag, or none.
  std::size_t find(std::int64_t tag) const {
    if (dense_) {
      if (tag < low_ || tag > high_) return none;
      const std::uint32_t slot = table_[static_cast<std::size_t>(tag - low_)];
      return slot ? slot - 1 : none;
    }
    if (tag < std::numeric_limits<int>::min() || tag > std::numeric_limits<int>::max()) return none;
    const auto found = sparse_.find(static_cast<int>(tag));
    return found == sparse_.end() ? none : found->second;
  }
  /// Whether no two entries have the same tag.
  bool unique() const { return unique_; }

 private:
  bool dense_ = false;
  bool unique_ = true;
  std::int64_t low_ = 0;              ///< the smallest tag of a dense index
  std::int64_t high_ = 0;             ///< its largest
  std::vector<std::uint32_t> table_;  ///< by tag - low_: the place + 1, 0 for none
  std::unordered_map<int, std::size_t> sparse_;
};

template <class TagOf>
TagIndex::TagIndex(std::size_t count, TagOf tagOf) {
  if (count == 0) return;
  std::int64_t low = tagOf(0);
  std::int64_t high = low;
  for (std::size_t k = 1; k < count; ++k) {
    const std::int64_t tag = tagOf(k);
    if (tag < low) low = tag;
    if (tag > high) high = tag;
  }
  // A table at most four times as long as the list, or 1024 longer.
  const std::uint64_t range = static_cast<std::uint64_t>(high - low) + 1;
  dense_ = range <= 4 * static_cast<std::uint64_t>(count) + 1024 && count < std::numeric_limits<std::uint32_t>::max();
  if (dense_) {
    low_ = low;
    high_ = high;
    table_.assign(static_cast<std::size_t>(range), 0);
    for (std::size_t k = 0; k < count; ++k) {
      std::uint32_t& slot = table_[static_cast<std::size_t>(tagOf(k) - low)];
      if (slot)
        unique_ = false;
      else
        slot = static_cast<std::uint32_t>(k + 1);
    }
    return;
  }
  sparse_.reserve(count);
  for (std::size_t k = 0; k < count; ++k)
    if (!sparse_.emplace(tagOf(k), k).second) unique_ = false;
}

#endif
