#pragma once

// The sample catalogue of the build tree: the data folder where the target
// zephra_catalogue generates it (or copies it from another build tree's data folder),
// and its lists loaded as the program's. The tests, the benchmarks and the samples tool
// all find it here. A missing catalogue is an error, never a reason to skip: the
// routines throw TMissingSampleCatalogue with the missing file and the target that makes
// it, and a test that calls them fails with that message.

#include <stdexcept>
#include <string>
#include <vector>

namespace zephra {
class TFanListItem;
class TZephra;
}  // namespace zephra

namespace zephra::test {

class TMissingSampleCatalogue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data folder with the sample catalogue ("ZephraDB.db"), ending in "/".
std::string SampleCatalogueFolder();
// Throws unless the sample catalogue is there: the first line of a test that needs it.
void RequireSampleCatalogue();
// The path of a file of the sample catalogue's data folder ("TxtTender.db",
// "res/respi.dat", ...); throws when the file is not there.
std::string SampleCatalogueFile(const std::string& Name);

// The catalogue of a data folder as the program's: its currency list (euro current),
// motor list and catalogue tree in the engine globals. Throws when the tree is empty.
void LoadSampleCatalogue(const std::string& DataFolder = SampleCatalogueFolder());
// The entry of a type in the engine globals' tree, the first with the motor id (any
// when negative); nullptr when there is none.
const TFanListItem* FindSampleFan(const std::string& vTyp, int MotorID = -1);

// An engine set to read the sample catalogue (not yet connected).
void ConnectToSampleCatalogue(TZephra& Engine);
// A row of the catalogue's type table: the keys a type is loaded by.
struct TSampleType {
  std::string vTyp;
  std::string Frequenz;
  int MotorID = 0;
};
// Every row of the type table of the engine's connected catalogue, in table order.
std::vector<TSampleType> SampleCatalogueTypes(TZephra& Engine);

}  // namespace zephra::test
