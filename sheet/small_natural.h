#pragma once

// Internal to the number conversions: a natural number of up to 1,280 bits,
// with just the operations that the exact decimal digits of a double need.
// Everything is done in 32-bit pieces with 64-bit intermediates, so the same
// digits come out of every compiler and processor, 32-bit ones included, and
// no floating-point operation is involved.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tremvik::detail {

class SmallNatural final {
public:
  explicit SmallNatural(std::uint64_t value) {
    while (value != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(value);
      value >>= 32;
    }
  }

  SmallNatural &operator*=(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }
    return *this;
  }

  // Divides by `divisor`, rounding down; true when a remainder was dropped.
  bool divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = size_; i-- > 0;) {
      const std::uint64_t part = remainder << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    trim();
    return remainder != 0;
  }

  SmallNatural &operator<<=(unsigned bits) {
    const std::size_t whole = bits / 32;
    const unsigned part = bits % 32;
    if (size_ == 0) {
      return *this;
    }
    std::uint32_t spill = 0;
    if (part != 0) {
      for (std::size_t i = 0; i < size_; ++i) {
        const std::uint32_t limb = limbs_[i];
        limbs_[i] = limb << part | spill;
        spill = limb >> (32 - part);
      }
      if (spill != 0) {
        limbs_[size_++] = spill;
      }
    }
    for (std::size_t i = size_; i-- > 0;) {
      limbs_[i + whole] = limbs_[i];
    }
    for (std::size_t i = 0; i < whole; ++i) {
      limbs_[i] = 0;
    }
    size_ += whole;
    return *this;
  }

  // Shifts right by `bits`, rounding down; true when a 1 bit was dropped.
  bool shift_right(unsigned bits) {
    const std::size_t whole = bits / 32;
    const unsigned part = bits % 32;
    if (whole >= size_) {
      const bool dropped = size_ != 0;
      size_ = 0;
      return dropped;
    }
    bool dropped = false;
    for (std::size_t i = 0; i < whole; ++i) {
      dropped = dropped || limbs_[i] != 0;
    }
    for (std::size_t i = whole; i < size_; ++i) {
      limbs_[i - whole] = limbs_[i];
    }
    size_ -= whole;
    if (part != 0) {
      dropped = dropped || (limbs_[0] & ((std::uint32_t{1} << part) - 1)) != 0;
      for (std::size_t i = 0; i < size_; ++i) {
        const std::uint32_t high = i + 1 < size_ ? limbs_[i + 1] << (32 - part) : 0;
        limbs_[i] = limbs_[i] >> part | high;
      }
      trim();
    }
    return dropped;
  }

  // The lowest 64 bits: the whole number when it is below 2^64.
  std::uint64_t low_bits() const {
    const std::uint64_t low = size_ > 0 ? limbs_[0] : 0;
    const std::uint64_t high = size_ > 1 ? limbs_[1] : 0;
    return high << 32 | low;
  }

private:
  void trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) {
      --size_;
    }
  }

  // The largest number the decimal digits of a double need is below 2^860
  // (a 53-bit significand times 5^339); the rest is margin.
  static constexpr std::size_t capacity = 40;
  std::array<std::uint32_t, capacity> limbs_{};
  std::size_t size_ = 0;
};

} // namespace tremvik::detail
