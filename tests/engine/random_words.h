// Seeded random choices for the comparative tests: numbers, and words made of
// a few given letters, so that keys and texts often share their beginnings.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tezora {

class RandomWords {
 public:
  RandomWords(std::vector<std::string> letters, unsigned seed) : letters_(std::move(letters)), rng_(seed) {}

  // A number from 0 to n - 1.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  // One of the letters.
  const std::string& letter() { return letters_[pick(letters_.size())]; }

  // One to `max_letters` letters.
  std::string word(std::size_t max_letters) {
    std::string w;
    for (std::size_t n = 1 + pick(max_letters); n > 0; --n) w += letter();
    return w;
  }

 private:
  std::vector<std::string> letters_;
  std::mt19937 rng_;
};

}  // namespace tezora
