#pragma once

#include <string>

namespace zephra {

// A small catalogue database made by a test: a fresh folder with "ZephraDB.db" built
// from the given SQL script; removed again with the object.
class TTestCatalogue {
 public:
  explicit TTestCatalogue(const std::string& script);
  ~TTestCatalogue();
  TTestCatalogue(const TTestCatalogue&) = delete;
  TTestCatalogue& operator=(const TTestCatalogue&) = delete;

  // The folder with its trailing "/" (the connection's Source).
  const std::string& Folder() const { return folder_; }
  // The connection's Catalog and the provider that opens it.
  static constexpr const char* kCatalog = "ZephraDB.mdb";
  static constexpr const char* kProvider = "Microsoft.JET.OLEDB.4.0";

 private:
  std::string folder_;
};

}  // namespace zephra
