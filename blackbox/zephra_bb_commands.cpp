#include <stdexcept>

#include "blackbox/zephra_bb.h"

namespace zephra {

namespace {

// A command whose engine part this build does not carry yet.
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
  NotBuilt("the belt-drive calculation");
}

void TZephraBB::LoadAccessories() {
  if (!CheckInit()) return;
  NotBuilt("the accessory lists");
}

void TZephraBB::GetDLLVersion() {
  if (!CheckInit()) return;
  NotBuilt("the database version");
}

}  // namespace zephra
