// The JSON description of a small data tree, for the tests that run a program on one.
#pragma once

#include <string>
#include <string_view>

namespace payroll::testing {

// Teachers ("sxoleia", three units, the third without a month file) and administrative staff
// ("dioik", one unit), with "xml" beside them. The codes of the second and third teachers' units
// are the caller's, so that a test can give them blanks at the end or letters.
inline std::string SmallTree(std::string_view secondCode, std::string_view thirdCode) {
  return std::string(R"({"directories": [
  {"path": "sxoleia", "layout": "pay", "folders": ["PRINTS"], "units": [
    {"UnitName": "1ο ΓΥΜΝΑΣΙΟ ΑΡΤΑΣ", "UnitCode": "1001", "ClearingOfficer": "ΠΑΠΑΣ ΓΕΩΡΓΙΟΣ",
     "employees": [
       {"SerialNo": 2, "Surname": "ΑΝΤΩΝΙΟΥ", "FirstName": "ΜΑΡΙΑ", "Branch": "ΠΕ70",
        "Grade": "Β", "Step": 3, "OldStep": 10, "Children": 2},
       {"SerialNo": 1, "Surname": "ΒΛΑΧΟΣ", "FirstName": "ΝΙΚΟΣ", "Branch": "ΠΕ70",
        "Grade": "Α", "Step": 5, "OldStep": 12}]},
    {"UnitName": "2ο ΛΥΚΕΙΟ ΑΡΤΑΣ", "UnitCode": ")") +
         std::string(secondCode) + R"(", "ClearingOfficer": "ΚΩΣΤΑΣ ΜΑΡΚΟΣ",
     "employees": [
       {"SerialNo": 1, "Surname": "ΓΕΩΡΓΙΟΥ", "FirstName": "ΕΛΕΝΗ", "Branch": "ΠΕ02",
        "Grade": "Γ", "Step": 2, "OldStep": 5}]},
    {"UnitName": "ΕΠΑΛ ΑΡΤΑΣ", "UnitCode": ")" +
         std::string(thirdCode) + R"(", "ClearingOfficer": "ΔΗΜΟΥ ΑΝΝΑ"}]},
  {"path": "dioik", "layout": "pay", "folders": ["PRINTS"], "units": [
    {"UnitName": "ΔΙΕΥΘΥΝΣΗ ΑΡΤΑΣ", "UnitCode": "2001", "ClearingOfficer": "ΛΑΜΠΡΟΥ ΖΩΗ",
     "employees": [
       {"SerialNo": 1, "Surname": "ΔΗΜΑΣ", "FirstName": "ΠΕΤΡΟΣ", "Branch": "ΔΕ01",
        "Grade": "Δ", "Step": 1, "OldStep": 3}]}]},
  {"path": "xml"}]})";
}

}  // namespace payroll::testing
