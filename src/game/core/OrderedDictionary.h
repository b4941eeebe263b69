// A dictionary that enumerates its entries in the order they were added. The
// contest's participant tables rely on that order: round two takes the first
// two computers of the ranked round-one table, and the hand-over walks the
// round-two table by position. Ranking rewrites the order with Sort.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace swish {

template <class V>
class OrderedDictionary {
 public:
  using Entry = std::pair<std::string, V>;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  bool ContainsKey(std::string_view key) const { return IndexOf(key) != NOT_FOUND; }

  // Adds the entry unless the key is present; returns whether it was added.
  bool Add(std::string key, V value) {
    if (ContainsKey(key)) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }

  // Replaces the value of a present key in its place, else appends.
  void Set(std::string key, V value) {
    size_t i = IndexOf(key);
    if (i == NOT_FOUND)
      entries_.emplace_back(std::move(key), std::move(value));
    else
      entries_[i].second = std::move(value);
  }

  bool Remove(std::string_view key) {
    size_t i = IndexOf(key);
    if (i == NOT_FOUND) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }

  // Null when the key is absent.
  V* Find(std::string_view key) {
    size_t i = IndexOf(key);
    return i == NOT_FOUND ? nullptr : &entries_[i].second;
  }
  const V* Find(std::string_view key) const {
    size_t i = IndexOf(key);
    return i == NOT_FOUND ? nullptr : &entries_[i].second;
  }

  // Entries by position, 0-based, in enumeration order.
  const Entry& At(size_t index) const { return entries_.at(index); }
  Entry& At(size_t index) { return entries_.at(index); }

  // Reorders the entries; entries that compare equal keep their order.
  template <class Less>
  void Sort(Less less) {
    std::stable_sort(entries_.begin(), entries_.end(), less);
  }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  static constexpr size_t NOT_FOUND = static_cast<size_t>(-1);
  size_t IndexOf(std::string_view key) const {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].first == key) return i;
    return NOT_FOUND;
  }

  std::vector<Entry> entries_;
};

}  // namespace swish
