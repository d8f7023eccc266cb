/*
 * Checks how the program finds, reads and writes its data files, from file names through unit
 * lists and month files to print and XML output. Most tests run in a temporary data directory that
 * is also the current one, write record images there and read them back through the library.
 * Failures appear as run errors: 2 for a missing file, 3 for a missing directory, 100 for a read
 * past the last record and 103 for a read after closing. Output reaches its final name only
 * through Commit, which must come before closing.
 */
#include "data/file_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "data/employee.h"
#include "data/file_names.h"
#include "data/records.h"
#include "data/unit_code.h"
#include "data/unit_list.h"
#include "tests/support/error_matchers.h"
#include "tests/support/table_test.h"
#include "tests/support/temp_dir.h"

namespace payroll {
namespace {

using namespace payroll::literals;
using testing::InDirectory;
using testing::NamesIn;
using testing::ReadAll;
using testing::TempDir;
using testing::ThrowsRunError;

template <class Record>
std::string Bytes(const Record& r) {
  // The record's memory image is what the files hold, so joining these strings yields a valid file
  // without using the code under test to write it.
  return std::string(reinterpret_cast<const char*>(r.Raw().data()), r.Raw().size());
}

// Fields not set here keep their initial value, so two entries built from the same arguments have
// equal bytes.
UnitEntry Unit(std::string_view name, std::string_view code) {
  UnitEntry u;
  u.Set(UnitEntry::kUnitName, name);
  u.Set(UnitEntry::kUnitCode, code);
  return u;
}

PayRecord Employee(std::uint16_t serial, std::string_view surname) {
  PayRecord r;
  r.Set(PayRecord::kSerialNo, serial);
  r.Set(PayRecord::kSurname, surname);
  return r;
}

// A data directory as the current directory.
class DataDirTest : public ::testing::Test {
 protected:
  // Returns the path once the directory exists, so that it can be used inside the member
  // initializer below.
  static std::filesystem::path Made(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    return dir;
  }
  void Put(const std::string& rel, std::string_view bytes) { dir_.Write("sxoleia/" + rel, bytes); }
  // The order of these two members matters: dir_ must exist before inside_ is initialized from it,
  // and inside_ is destroyed first, while the temporary directory is still there.
  TempDir dir_;
  InDirectory inside_{Made(dir_ / "sxoleia")};
};

TEST(UnitEntryTest, TrimmedUnitNameDropsOnlyTheNamesTrailingBlanks) {
  const UnitEntry trimmed = TrimmedUnitName(Unit("  1ο Γυμνάσιο   "_cp, "9051  "));
  // Comparing the full images also covers the bytes behind the shortened name and shows that the
  // code keeps its trailing blanks.
  EXPECT_EQ(Bytes(trimmed), Bytes(Unit("  1ο Γυμνάσιο"_cp, "9051  ")));
  EXPECT_EQ(TrimmedUnitName(Unit("     ", "1")).UnitName(), "");
  // A name that fills its field has no blank to stop at, which tries the trim at the field's very
  // end.
  const std::string full(UnitEntry::kUnitName.capacity, 'A');
  EXPECT_EQ(TrimmedUnitName(Unit(full, "1")).UnitName(), full);
}

struct FoldedCase {
  const char* a;  // UTF-8
  const char* b;
  bool same;
};

class FoldedCodeTest : public ::testing::TestWithParam<FoldedCase> {};

TEST_P(FoldedCodeTest, ComparesCodesAsNamesOnDiskDo) {
  EXPECT_EQ(FoldedCode(cp737::FromUtf8(GetParam().a)) == FoldedCode(cp737::FromUtf8(GetParam().b)),
            GetParam().same)
      << GetParam().a << " / " << GetParam().b;
}

// Folding ignores case, Greek accents and trailing blanks, but a leading blank still makes a
// different code. It goes further than UpCaseGreek, which keeps Ά: here "ΆΡΤΑ" and "αρτα" are the
// same.
INSTANTIATE_TEST_SUITE_P(
    Codes, FoldedCodeTest,
    ::testing::Values(FoldedCase{"1002  ", "1002", true}, FoldedCase{"9051αν", "9051ΑΝ", true},
                      FoldedCase{"ΆΡΤΑ", "αρτα", true}, FoldedCase{"ep1003", "EP1003", true},
                      FoldedCase{" 1002", "1002", false}, FoldedCase{"1002", "1003", false},
                      FoldedCase{"", "  ", true}));

// Every name of the program inside a data directory other than the current one, as the tree
// holds it whatever the case.
struct FileNameCase {
  const char* name;
  // A plain function pointer: the lambdas in the table convert to it because they capture nothing.
  std::string (*path)(const DataDirectory&);
  const char* expected;  // relative to the temporary root
};

class FileNamesTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(FileNamesTest, AreTakenInsideTheDataDirectoryWhateverTheCase) {
  TempDir root;
  // Upper and lower case are mixed on purpose, so a result must take the spelling found on disk
  // and not the one the program uses.
  root.Write("Data/SXOLEIA.DAT", "");
  root.Write("Data/9051.eap", "");
  root.Write("Data/PRINTS/keep", "");
  root.Write("XML/keep", "");
  // Compared as paths: the host's separator is either of the two on Windows.
  const std::filesystem::path found = GetParam().path(DataDirectory((root / "Data").string()));
  EXPECT_EQ(found, root / GetParam().expected);
  // A directory given with a closing separator must lead to the same path.
  EXPECT_EQ(std::filesystem::path(GetParam().path(DataDirectory((root / "Data/").string()))),
            found);
  EXPECT_EQ(std::filesystem::path(DataDirectory("elsewhere").HostPath("\\tmp")),
            std::filesystem::path("/tmp"))
      << "an absolute name stands";
}

// "9051  .eap" is not in the tree, so MonthFile gives the name as composed, blanks included.
// DosCopiedMonthFile drops them and names the file that is there. Companion drops the blanks at
// the end but keeps the one inside "9051 A", and its "..\xml" finds the directory spelled XML.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNamesTest,
    ::testing::Values(
        FileNameCase{"UnitList", &UnitListPath, "Data/SXOLEIA.DAT"},
        FileNameCase{"MonthFile", [](const DataDirectory& d) { return MonthFilePath(d, "9051  "); },
                     "Data/9051  .eap"},
        FileNameCase{"DosCopiedMonthFile",
                     [](const DataDirectory& d) { return DosCopiedMonthFilePath(d, "9051  "); },
                     "Data/9051.eap"},
        FileNameCase{"PrintFile",
                     [](const DataDirectory& d) { return PrintFilePath(d, "9051  ", "for"); },
                     "Data/PRINTS/9051.for"},
        FileNameCase{
            "Companion",
            [](const DataDirectory& d) { return CompanionFilePath(d, "..\\xml\\9051 A  "); },
            "Data/../XML/9051 A.xml"}),
    ::payroll::test::CaseName{});

TEST_F(DataDirTest, FileExistsFindsFilesWhateverTheirCaseButNeverADirectory) {
  Put("SXOLEIA.DAT", "");
  std::filesystem::create_directories("9051.eap");
  EXPECT_TRUE(FileExists(DataDirectory(), "sxoleia.dat"));
  // The name exists but belongs to a directory, so it does not count as a file.
  EXPECT_FALSE(FileExists(DataDirectory(), "9051.eap"));
  EXPECT_FALSE(FileExists(DataDirectory(), "9052.eap"));
  // A missing directory on the way gives false too, not an exception.
  EXPECT_FALSE(FileExists(DataDirectory(), "nodir\\9052.eap"));
}

TEST_F(DataDirTest, LoadUnitListReadsEveryWholeRecordInFileOrder) {
  Put("sxoleia.dat", Bytes(Unit("1ο Γυμνάσιο"_cp, "9051001")) +
                         Bytes(Unit("2ο Λύκειο"_cp, "9051002")) +
                         std::string(100, 'x'));  // a fragment that is not a record
  UnitTable table;
  LoadUnitList(DataDirectory(), table);
  // Loading leaves the source marked open until CloseUnitList is called.
  EXPECT_TRUE(table.SourceOpen());
  ASSERT_EQ(table.UnitCount(), 2);
  // Entries are numbered from 1, and index 0 is out of range.
  EXPECT_EQ(table.Entry(1).UnitName(), "1ο Γυμνάσιο"_cp);
  EXPECT_EQ(table.Entry(2).UnitCode(), "9051002");
  EXPECT_EQ(table.Entry(3), UnitEntry{});  // entries beyond the count are zero
  EXPECT_EQ(table.Capacity(), 50);
  EXPECT_THROW(table.Entry(0), std::out_of_range);
  CloseUnitList(table);
  EXPECT_FALSE(table.SourceOpen());
  CloseUnitList(table);  // closing twice is harmless
}

TEST_F(DataDirTest, NoUnitIsLostBeyondFifty) {
  std::string list;
  // Each code carries its own number, so a skipped or shifted entry past the fiftieth would show.
  for (int k = 1; k <= 61; ++k) list += Bytes(Unit("Μονάδα"_cp, "U" + std::to_string(k)));
  Put("sxoleia.dat", list);
  UnitTable table;
  LoadUnitList(DataDirectory(), table);
  ASSERT_EQ(table.UnitCount(), 61);
  EXPECT_EQ(table.Entry(51).UnitCode(), "U51");
  EXPECT_EQ(table.Entry(61).UnitCode(), "U61");
  // With a short list, entries up to the capacity of 50 can be read as zero records; past fifty,
  // the first index after the last unit already throws.
  EXPECT_THROW(table.Entry(62), std::out_of_range);
}

TEST_F(DataDirTest, ReloadingStartsFromAClearedTable) {
  Put("sxoleia.dat", Bytes(Unit("Α"_cp, "1")) + Bytes(Unit("Β"_cp, "2")));
  UnitTable table;
  LoadUnitList(DataDirectory(), table);
  Put("sxoleia.dat", "");
  // The same table is loaded again from a file that is now empty. Both the count and the old first
  // entry must be cleared, or a unit from the first load would survive.
  LoadUnitList(DataDirectory(), table);
  EXPECT_EQ(table.UnitCount(), 0);
  EXPECT_EQ(table.Entry(1), UnitEntry{});
}

TEST_F(DataDirTest, MissingUnitListIsError2) {
  UnitTable table;
  EXPECT_THAT([&] { LoadUnitList(DataDirectory(), table); }, ThrowsRunError(2));
}

TEST_F(DataDirTest, MonthFileReadsByPositionAndInSequence) {
  // The serials 3, 0, 1 are unsorted and include a zero, so the test shows that reading neither
  // sorts nor skips records. The bytes at the end are less than a record and are not counted.
  Put("9051.eap", Bytes(Employee(3, "Γ"_cp)) + Bytes(Employee(0, "")) + Bytes(Employee(1, "Α"_cp)) +
                      std::string(513, '\xFF'));
  RecordFile file = OpenMonthData(DataDirectory(), "9051", PayRecord::kSize);
  EXPECT_EQ(file.RecordCount(), 3u);
  PayRecord record;
  std::vector<std::uint16_t> serials;
  while (!file.Eof()) {
    file.Read(record);
    serials.push_back(record.SerialNo());
  }
  EXPECT_EQ(serials, (std::vector<std::uint16_t>{3, 0, 1}));
  // The position is the zero-based index of the next record, so at the end it equals the record
  // count.
  EXPECT_EQ(file.Position(), 3u);
  EXPECT_THAT([&] { file.Read(record); }, ThrowsRunError(100));  // the fragment is never read

  file.ReadAt(2, record);
  EXPECT_EQ(record.Surname(), "Α"_cp);
  EXPECT_EQ(file.Position(), 3u);
  // ReadAt also moves the sequential position to the record after the one read: index 0 leaves it
  // at 1, and the file is no longer at its end.
  file.ReadAt(0, record);
  EXPECT_EQ(file.Position(), 1u);
  EXPECT_FALSE(file.Eof());
  // The file was opened with the size of PayRecord, so a record of the other layout is refused
  // before anything is read into it.
  SubstitutePayRecord other;
  EXPECT_THROW(file.Read(other), std::invalid_argument);
  CloseMonthFile(file);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_THAT([&] { file.ReadAt(0, record); }, ThrowsRunError(103));
}

TEST_F(DataDirTest, ReadManyFetchesWholeRecordsUpToTheEnd) {
  Put("9051.eap",
      Bytes(Employee(1, "")) + Bytes(Employee(2, "")) + Bytes(Employee(3, "")) + "fragment");
  RecordFile file = OpenMonthData(DataDirectory(), "9051", PayRecord::kSize);
  // Room for two records and 100 bytes more; the surplus is too small for a third, so two are
  // fetched.
  std::vector<std::uint8_t> buffer(2 * PayRecord::kSize + 100);
  ASSERT_EQ(file.ReadMany(buffer), 2u);
  // The serial number comes first in the record, low byte first, so one byte is enough to tell the
  // records apart.
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(buffer[PayRecord::kSize], 2);
  EXPECT_EQ(file.Position(), 2u);
  ASSERT_EQ(file.ReadMany(buffer), 1u);  // the fragment is not a record
  EXPECT_EQ(buffer[0], 3);
  EXPECT_TRUE(file.Eof());
  // At the end ReadMany returns 0, whereas Read throws error 100.
  EXPECT_EQ(file.ReadMany(buffer), 0u);
  // A buffer one byte short of a record is an error and not a count of 0, which a caller would
  // take for the end of the file.
  std::vector<std::uint8_t> tooSmall(PayRecord::kSize - 1);
  EXPECT_THROW(file.ReadMany(tooSmall), std::invalid_argument);
}

// Mapped for the reads at a position or not, a month file gives the same records; one cut short
// after it was opened gives none past its new end, as a read of the host would.
TEST_F(DataDirTest, ReadsAtAPositionAreTheSameFromTheMappedFile) {
  for (const bool mapped : {false, true}) {
    Put("9051.eap", Bytes(Employee(3, "")) + Bytes(Employee(1, "")) + Bytes(Employee(2, "")));
    RecordFile file = OpenMonthData(DataDirectory(), "9051", PayRecord::kSize);
    // The file shrinks after opening, so record 2 was there when the file was opened and is now
    // gone, while record 3 never existed. Both must fail with the same error.
    std::filesystem::resize_file("9051.eap", 2 * PayRecord::kSize);
    if (mapped) file.MapForReadsAt();
    std::vector<std::uint8_t> two(2 * PayRecord::kSize);
    // The size of the buffer decides how many records are read, here two starting at index 0.
    file.ReadRecordsAt(0, two);
    EXPECT_EQ(two[0], 3) << mapped;
    EXPECT_EQ(two[PayRecord::kSize], 1) << mapped;
    std::vector<std::uint8_t> one(PayRecord::kSize);
    file.ReadRecordsAt(1, one);
    EXPECT_EQ(one[0], 1) << mapped;
    EXPECT_THAT([&] { file.ReadRecordsAt(2, one); }, ThrowsRunError(100)) << mapped;
    EXPECT_THAT([&] { file.ReadRecordsAt(3, one); }, ThrowsRunError(100)) << mapped;
  }
}

TEST_F(DataDirTest, EmptyMonthFileIsAtItsEndAtOnce) {
  Put("9051.eap", "");
  RecordFile file = OpenMonthData(DataDirectory(), "9051", SubstitutePayRecord::kSize);
  // Eof must be true before any read, since callers loop on it and the first Read would otherwise
  // throw.
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.RecordCount(), 0u);
}

TEST_F(DataDirTest, SubstituteMonthFileHasFourHundredByteRecords) {
  SubstitutePayRecord r;
  r.Set(SubstitutePayRecord::kSerialNo, 7);
  Put("ANAPL01.EAP", Bytes(r) + Bytes(r));
  // Both the name and the extension are found in spite of the different case.
  RecordFile file = OpenMonthData(DataDirectory(), "anapl01", SubstitutePayRecord::kSize);
  EXPECT_EQ(file.RecordCount(), 2u);
  file.ReadAt(1, r);
  EXPECT_EQ(r.SerialNo(), 7);
}

TEST_F(DataDirTest, MissingMonthFileIsError2) {
  EXPECT_THAT([] { OpenMonthData(DataDirectory(), "9999", PayRecord::kSize); }, ThrowsRunError(2));
}

TEST_F(DataDirTest, TrailingBlanksStayInTheMonthFileNameAndLeaveTheCompanionName) {
  // Both spellings exist, and the surname inside tells which file was opened.
  Put("9051.eap", Bytes(Employee(1, "wrong file")));
  Put("9051  .eap", Bytes(Employee(1, "right file")));
  std::filesystem::create_directories(dir_ / "xml");
  RecordFile month = OpenMonthData(DataDirectory(), "9051  ", PayRecord::kSize);
  PayRecord record;
  month.Read(record);
  EXPECT_EQ(record.Surname(), "right file");

  // The companion name loses its trailing blanks, unlike the month file name above. The xml
  // directory had to be created first, as opening does not make it.
  OutputFile xml = OpenXmlFile(DataDirectory(), "..\\xml\\9051   ");
  xml.Commit();
  EXPECT_EQ(NamesIn(dir_ / "xml"), std::vector<std::string>{"9051.xml"});
  EXPECT_EQ(PrintFileName("9051  ", "for"), "PRINTS\\9051.for");
}

// Month files copied from DOS have no blanks before the dot.
struct MonthNameCase {
  const char* name;
  const char* code;
  // More than one may be present, to show which name is preferred.
  std::vector<const char*> files;  // each holds an employee named after the file
  const char* opened;              // the file read, or nullptr when none is found
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class MonthFileNameTest : public DataDirTest,
                          public ::testing::WithParamInterface<MonthNameCase> {};

TEST_P(MonthFileNameTest, TakesTheNameWithTheBlanksElseTheNameWithout) {
  // The file's own name is stored as the surname, so the record read later says which file it came
  // from.
  for (const char* file : GetParam().files) Put(file, Bytes(Employee(1, file)));
  std::filesystem::create_directories("xml");
  if (GetParam().opened == nullptr) {
    // The existence check and the opening must agree, both when nothing is found and below when a
    // file is.
    EXPECT_FALSE(MonthFileExists(DataDirectory(), GetParam().code));
    EXPECT_THAT([] { OpenMonthData(DataDirectory(), GetParam().code, PayRecord::kSize); },
                ThrowsRunError(2));
    return;
  }
  EXPECT_TRUE(MonthFileExists(DataDirectory(), GetParam().code));
  RecordFile month = OpenMonthData(DataDirectory(), GetParam().code, PayRecord::kSize);
  PayRecord record;
  month.Read(record);
  EXPECT_EQ(record.Surname(), GetParam().opened);
}

// The blanks are dropped together or not at all: for "9051  " the file "9051 .eap", with one
// blank, is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Names, MonthFileNameTest,
    ::testing::Values(
        MonthNameCase{"WithBlanksFirst", "9051  ", {"9051.eap", "9051  .eap"}, "9051  .eap"},
        MonthNameCase{"WithoutBlanks", "905101  ", {"905101.eap"}, "905101.eap"},
        MonthNameCase{"WithoutBlanksAnyCase", "905a  ", {"905A.EAP"}, "905A.EAP"},
        MonthNameCase{"NeitherName", "9051  ", {"9051 .eap", "905.eap"}, nullptr},
        // Only blanks that the code has are dropped, never added.
        MonthNameCase{"CodeWithoutBlanks", "9051", {"9051  .eap"}, nullptr}),
    ::payroll::test::CaseName{});

TEST_F(DataDirTest, CompanionFileWithGreekNameIsUtf8OnDisk) {
  std::filesystem::create_directories(dir_ / "xml");
  // The name goes in as code page 737 and must appear on disk as UTF-8. The two blanks before the
  // last word stay, and only those at the end are dropped.
  OutputFile xml = OpenXmlFile(DataDirectory(), "..\\xml\\9051001 ΣΥΝΟΛΑ 2025  Δiοικ  "_cp);
  xml.Commit();
  CloseOutputFile(xml);
  EXPECT_EQ(NamesIn(dir_ / "xml"), std::vector<std::string>{"9051001 ΣΥΝΟΛΑ 2025  Δiοικ.xml"});
}

TEST_F(DataDirTest, CompanionFileWithoutItsDirectoryIsError3) {
  // The fixture creates neither xml nor PRINTS, so both opens fail on the directory and not on the
  // file.
  EXPECT_THAT([] { OpenXmlFile(DataDirectory(), "..\\xml\\9051 ΣΥΝΟΛΑ 2025"_cp); },
              ThrowsRunError(3));
  EXPECT_THAT([] { OpenOutputFile(DataDirectory(), "PRINTS\\9051.for"); }, ThrowsRunError(3));
}

TEST_F(DataDirTest, PrintFileIsReplacedOnlyWhenTheRunCommits) {
  Put("prints/9051.FOR", "last month");
  OutputFile failed = OpenOutputFile(DataDirectory(), "PRINTS\\9051.for");
  failed.Write("half");
  // Closing without Commit discards what was written, so last month's file keeps its contents.
  CloseOutputFile(failed);
  EXPECT_EQ(ReadAll(dir_ / "sxoleia/prints/9051.FOR"), "last month");

  OutputFile done = OpenOutputFile(DataDirectory(), "PRINTS\\9051.for");
  done.Write("statement");
  FormFeed(done);
  // Commit has to come before the close, which on its own would drop the new text as above.
  done.Commit();
  CloseOutputFile(done);
  EXPECT_EQ(ReadAll(dir_ / "sxoleia/prints/9051.FOR"), "statement\f");
  // The existing file is replaced under the spelling it had, and no second file is left beside it.
  EXPECT_EQ(NamesIn(dir_ / "sxoleia/prints"), std::vector<std::string>{"9051.FOR"});
}

TEST_F(DataDirTest, InputFilesAreByteIdenticalAfterUse) {
  std::string units = Bytes(Unit("Γυμνάσιο"_cp, "9051"));
  // The records are out of order and followed by a fragment, so a reader that sorted or tidied the
  // file in place would be noticed.
  std::string month = Bytes(Employee(2, "Β"_cp)) + Bytes(Employee(1, "Α"_cp)) + "tail";
  Put("sxoleia.dat", units);
  Put("9051.eap", month);
  // Times are compared as well as contents, because rewriting a file with the same bytes would
  // leave the contents equal.
  const auto unitsTime = std::filesystem::last_write_time("sxoleia.dat");
  const auto monthTime = std::filesystem::last_write_time("9051.eap");
  UnitTable table;
  LoadUnitList(DataDirectory(), table);
  // Trimming changes the entry in memory and must not reach the file.
  table.Entry(1) = TrimmedUnitName(table.Entry(1));
  CloseUnitList(table);
  RecordFile file = OpenMonthData(DataDirectory(), table.Entry(1).FileCode(), PayRecord::kSize);
  PayRecord record;
  while (!file.Eof()) file.Read(record);
  file.ReadAt(0, record);
  CloseMonthFile(file);

  EXPECT_EQ(ReadAll("sxoleia.dat"), units);
  EXPECT_EQ(ReadAll("9051.eap"), month);
  EXPECT_EQ(std::filesystem::last_write_time("sxoleia.dat"), unitsTime);
  EXPECT_EQ(std::filesystem::last_write_time("9051.eap"), monthTime);
}

struct CodeCase {
  std::string code;
  bool safe;
};

class UnitCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(UnitCodeTest, RefusesCodesThatReachOutsideTheDataDirectory) {
  EXPECT_EQ(IsSafeUnitCode(GetParam().code), GetParam().safe);
}

// Separators, a drive colon, control characters and codes made of dots or blanks alone are
// refused, but a dot inside a code is accepted. The case with a zero byte passes its length, since
// the string would otherwise end there, and splits the literal so that the digits are not read as
// part of the octal escape.
INSTANTIATE_TEST_SUITE_P(Codes, UnitCodeTest,
                         ::testing::Values(CodeCase{"9051001", true}, CodeCase{"9051  ", true},
                                           CodeCase{"ΓΥΜΝ-01"_cp, true}, CodeCase{"A.B", true},
                                           CodeCase{"", false}, CodeCase{"..", false},
                                           CodeCase{"        ", false}, CodeCase{".  ", false},
                                           CodeCase{"..\\sys", false}, CodeCase{"a/b", false},
                                           CodeCase{"C:x", false},
                                           CodeCase{std::string("90\0"
                                                                "51",
                                                                5),
                                                    false},
                                           CodeCase{"90\t51", false}, CodeCase{"90\x7f", false}));

TEST_F(DataDirTest, UnsafeCodeOpensNoFile) {
  // This file really exists one level above, so the exceptions below come from the code itself and
  // not from a missing file.
  dir_.Write("secret.eap", Bytes(Employee(1, "outside")));
  std::filesystem::create_directories("PRINTS");
  EXPECT_THROW(OpenMonthData(DataDirectory(), "..\\secret", PayRecord::kSize), UnsafeUnitCode);
  EXPECT_THROW(OpenMonthData(DataDirectory(), "../secret", PayRecord::kSize), UnsafeUnitCode);
  EXPECT_THROW(PrintFileName("..\\..\\x", "for"), UnsafeUnitCode);
  // The control byte is shown as a question mark in the message.
  EXPECT_NE(UnsafeUnitCodeMessage("a\x01").find("a?"), std::string::npos);
}

template <class Record>
class EmployeeTest : public ::testing::Test {};
using Layouts = ::testing::Types<PayRecord, SubstitutePayRecord>;
// Each test below runs once per record layout, since the employee functions must treat both alike.
TYPED_TEST_SUITE(EmployeeTest, Layouts);

TYPED_TEST(EmployeeTest, FullNameTrimsBothPartsAndJoinsThemWithOneBlank) {
  TypeParam r;
  r.Set(TypeParam::kSurname, "ΠΑΠΑΔΟΠΟΥΛΟΣ   "_cp);
  r.Set(TypeParam::kFirstName, "ΓΙΩΡΓΟΣ  "_cp);
  EXPECT_EQ(EmployeeFullName(r), "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"_cp);
  // The joining blank is added even when the first name is empty, so the result then ends in a
  // blank.
  r.Set(TypeParam::kFirstName, "");
  EXPECT_EQ(EmployeeFullName(r), "ΠΑΠΑΔΟΠΟΥΛΟΣ "_cp);
}

TYPED_TEST(EmployeeTest, OffPayrollWhenSerialNoIsZero) {
  TypeParam r;
  EXPECT_TRUE(IsOffPayroll(r));
  // 256 has a zero low byte, so a check of the first byte alone would wrongly take this employee
  // as off the payroll.
  r.Set(TypeParam::kSerialNo, 256);  // only the high byte set
  EXPECT_FALSE(IsOffPayroll(r));
}

}  // namespace
}  // namespace payroll
