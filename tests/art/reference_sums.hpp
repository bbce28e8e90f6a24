#pragma once
// Every registered asset of one kind against a table of reference sums, name by name: a sum that
// differs, an asset without one and a reference whose asset is gone all fail. With the environment
// variable printVar set, the current sums are printed as the table's lines (to paste in after a
// deliberate change).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "art/register_art.hpp"
#include "platform/store/asset_library.hpp"

namespace arttest {

// has(lib, name): whether the name is of this kind; sum(lib, name): its sum. differs ends the
// message of a sum that differs, kind names the asset in the others.
template <class Has, class Sum>
void ExpectReferenceSums(const std::map<std::string, std::uint64_t>& sums, const char* printVar, Has has, Sum sum,
                         const char* kind, const char* differs) {
  eng::AssetLibrary lib;
  art::RegisterAll(lib);
  const bool print = std::getenv(printVar) != nullptr;
  int checked = 0;
  for (const std::string& name : lib.Names()) {
    if (!has(lib, name)) continue;
    const std::uint64_t s = sum(lib, name);
    if (print) std::printf("    {\"%s\", 0x%016llxull},\n", name.c_str(), static_cast<unsigned long long>(s));
    const auto it = sums.find(name);
    if (it == sums.end()) {
      ADD_FAILURE() << name << " has no reference checksum";
      continue;
    }
    EXPECT_EQ(it->second, s) << name << differs;
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(sums.size())) << "a " << kind << " with a reference is no longer registered";
}

}  // namespace arttest
