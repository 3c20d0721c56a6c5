#pragma once

// The search set-up that the tests and the benchmarks share: a catalogue generated from a
// fixed seed into a temporary folder, and an engine with the shared currency and motor
// lists, euro prices and a filter without conditions, as a search form sets up its own.

#include <cstdint>
#include <string>

#include "engine/connection_owner.h"
#include "engine/currencies.h"
#include "engine/motor_list.h"
#include "engine/zephra.h"

namespace zephra::test {

// The generator seed of the catalogues that the stored search results were made from.
inline constexpr std::uint64_t kSearchCatalogueSeed = 1;

// A catalogue of Types fan types generated from Seed (catalogue date fixed, no pictures)
// into a temporary folder of its own; removed with the object.
class TGeneratedCatalogue {
 public:
  explicit TGeneratedCatalogue(int Types, std::uint64_t Seed = kSearchCatalogueSeed);
  ~TGeneratedCatalogue();
  TGeneratedCatalogue(const TGeneratedCatalogue&) = delete;
  TGeneratedCatalogue& operator=(const TGeneratedCatalogue&) = delete;

  // The folder with its trailing "/".
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};

// Points an owner's connection at the catalogue "ZephraDB.mdb" of Folder, read only, with
// the table that a list loads (empty for the engine).
void ConnectCatalogue(TConnectionOwner& Owner, const std::string& Folder,
                      const std::string& Table = "");

// An engine on the catalogue of Folder with the currency and motor lists loaded, euro
// prices, a filter without conditions (every motor manufacturer), factors and fan count 1
// and motor selection on.
struct TSearchSetup {
  explicit TSearchSetup(const std::string& Folder);

  TCurrencies Currencies;
  TMotorList Motors;
  TZephra Engine;
};

// The number of check workers of every search for one scope (1: the single loop, 0: one
// per core, as without it).
struct TSearchWorkers {
  explicit TSearchWorkers(int Count);
  ~TSearchWorkers();
  TSearchWorkers(const TSearchWorkers&) = delete;
  TSearchWorkers& operator=(const TSearchWorkers&) = delete;
};

// The environment variable that makes CompareWithGolden write the stored results anew
// (tools/renew_golden.sh sets it).
inline constexpr char kRenewGoldenVariable[] = "ZEPHRA_RENEW_GOLDEN";
bool RenewingGolden();

// Compares Actual byte for byte with the stored file Path: empty when equal, otherwise
// where they first differ. While renewing, writes Actual to Path and returns empty.
// With a relative tolerance, numbers may differ by that much where the rest of the
// line is the same (texts in UTF-16 are compared decoded).
std::string CompareWithGolden(const std::string& Path, const std::string& Actual,
                              double RelTolerance = 0);

// The tolerance of results from a 32-bit build against those stored from the 64-bit
// one: the i386 C library's log, exp and pow round some results differently in the
// last binary place, so a written 15th digit can differ.
inline constexpr double kCrossBuildTolerance = sizeof(void*) == 4 ? 1e-12 : 0;

}  // namespace zephra::test
