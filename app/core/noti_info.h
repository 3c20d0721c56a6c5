#pragma once

// The notification box without widgets: the PDF of a notice, fetched from the document
// server's folder "PDF_Noti/" into the data folder's "Data/PDF_Noti".

#include <string>

namespace zephra {

// The file name of a notice's PDF as it is stored locally: the last part of the name
// the database gives (any folders dropped); empty when nothing usable is left ("",
// ".", "..").
std::string NotiPdfLocalName(const std::string& pdfFile);

// Downloads the PDF (silently; a failure is not reported) and returns its local path
// when the file is there afterwards; empty otherwise or for an unusable name.
std::string FetchNotiPdf(const std::string& pdfFile, const std::string& appDir);

}  // namespace zephra
