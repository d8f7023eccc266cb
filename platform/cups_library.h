#pragma once

#include <cups/cups.h>

// The CUPS client library, loaded the first time a print queue is used, so that a run that
// never prints does not load it and the two dozen libraries it brings.
namespace payroll {

struct CupsLibrary {
  decltype(&::cupsCancelJob2) cupsCancelJob2;
  decltype(&::cupsDoRequest) cupsDoRequest;
  decltype(&::cupsFinishDocument) cupsFinishDocument;
  decltype(&::cupsFreeDests) cupsFreeDests;
  decltype(&::cupsGetNamedDest) cupsGetNamedDest;
  decltype(&::cupsGetOption) cupsGetOption;
  decltype(&::cupsLastError) cupsLastError;
  decltype(&::cupsLastErrorString) cupsLastErrorString;
  decltype(&::cupsServer) cupsServer;
  decltype(&::cupsStartDocument) cupsStartDocument;
  decltype(&::cupsUser) cupsUser;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData;
  decltype(&::httpAssembleURI) httpAssembleURI;
  decltype(&::ippAddInteger) ippAddInteger;
  decltype(&::ippAddString) ippAddString;
  decltype(&::ippDelete) ippDelete;
  decltype(&::ippFindAttribute) ippFindAttribute;
  decltype(&::ippGetInteger) ippGetInteger;
  decltype(&::ippNewRequest) ippNewRequest;
  decltype(&::ippPort) ippPort;
};

// The library, loaded once; null when the host has none (or one without these functions).
const CupsLibrary* LoadedCups();

}  // namespace payroll
