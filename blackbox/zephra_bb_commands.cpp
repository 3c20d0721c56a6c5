#include <stdexcept>

#include "blackbox/belt_drive_request.h"
#include "blackbox/catalog_request.h"
#include "blackbox/request_checks.h"
#include "blackbox/zephra_bb.h"

namespace zephra {

namespace {

// A command whose engine part this build does not carry yet: the error response
// names the missing capability.
[[noreturn]] void NotBuilt(const std::string& capability) {
  throw std::runtime_error(capability + " is not built into this library yet");
}

}  // namespace

void TZephraBB::GetMotors() {
  if (!CheckInit()) return;
  NotBuilt("the motor list");
}

void TZephraBB::GetCatalog() {
  if (!CheckInit()) return;
  const std::string resultType =
      state_.RequestIsXML ? ReadCatalogRequestXML(state_) : ReadCatalogRequestText(state_);
  if (resultType.empty()) return;
  NotBuilt("the catalogue lists");
}

void TZephraBB::GetERP_States() {
  if (!CheckInit()) return;
  NotBuilt("the ErP-state list");
}

void TZephraBB::SearchFans() {
  if (!CheckInit()) return;
  NotBuilt("the fan search");
}

void TZephraBB::GetFanData() {
  if (!CheckInit()) return;
  NotBuilt("the fan data");
}

void TZephraBB::GetBeltDrive() {
  if (!CheckInit()) return;
  const bool read =
      state_.RequestIsXML ? ReadBeltDriveRequestXML(state_) : ReadBeltDriveRequestText(state_);
  if (!read) return;
  NotBuilt("the belt-drive tables of the catalogue");
}

void TZephraBB::LoadAccessories() {
  if (!CheckInit()) return;
  // A text request names the accessory lists, one id a line; an XML request is
  // not read (the lines of the last text request count).
  if (!state_.RequestIsXML) {
    if (!CheckRequestText(state_) || LoadRequestText(state_).Lines().empty()) return;
  }
  NotBuilt("the accessory lists");
}

void TZephraBB::GetDLLVersion() {
  if (!CheckInit()) return;
  NotBuilt("the database version");
}

}  // namespace zephra
