/*
 * Maps an exception that escaped the program to an exit code and to the Greek line shown for it.
 * ExitStateOf sorts the exception by type into a code and a flag, and ExitMessage uses that flag
 * to choose between two tables, since run-time errors and stops are numbered independently.
 * FailureDetail reads the same exception separately for its own wording.
 */
#include "core/exit_state.h"

#include <algorithm>
#include <array>
#include <new>

#include "core/cp737.h"
#include "core/errors.h"

namespace payroll {
namespace {

using namespace payroll::literals;

struct CodeText {
  int code;
  std::string_view text;
};

constexpr std::array kRunErrorTexts = {
    CodeText{2, "Δε βρίσκω το αρχείο"_cpv},
    CodeText{3, "Δε βρίσκω το μονοπάτι"_cpv},
    CodeText{4, "Ανοίχτηκαν πολλά αρχεία"_cpv},
    CodeText{5, "Δε με θέλει το αρχείο"_cpv},
    CodeText{6, "Λάθος χειρισμός αρχείου"_cpv},
    CodeText{12, "Λάθος είδος αρχείου"_cpv},
    CodeText{15, "Λάθος drive"_cpv},
    CodeText{16, "Δε μπορώ να αφαιρέσω αυτό το directory"_cpv},
    CodeText{17, "Τα ονόματα δεν είναι στο ίδιο drive"_cpv},
    CodeText{100, "Βρέθηκα έξω απο το αρχείο"_cpv},
    CodeText{101, "Ο δίσκος είναι γεμάτος"_cpv},
    CodeText{102, "Δεν έγινε Assign"_cpv},
    CodeText{103, "Το αρχείο δεν άνοιξε"_cpv},
    CodeText{104, "Το αρχείο δεν άνοιξε για διάβασμα"_cpv},
    CodeText{105, "Το αρχείο δεν άνοιξε για γράψιμο"_cpv},
    CodeText{106, "Λάθος μορφή αριθμού"_cpv},
    CodeText{150, "Ο δίσκος προστατεύεται"_cpv},
    CodeText{151, "Αγνωστη μονάδα"_cpv},
    CodeText{152, "Το drive δεν είναι έτοιμο"_cpv},
    CodeText{153, "Αγνωστη εντολή"_cpv},
    CodeText{154, "Λάθος CRC στα δεδομένα"_cpv},
    CodeText{155, "Λάθος drive"_cpv},
    CodeText{156, "Λάθος seek στο δίσκο"_cpv},
    CodeText{157, "Αγνωστος τύπος μέσου"_cpv},
    CodeText{158, "Δε βρέθηκε ο sector"_cpv},
    CodeText{159, "Ο εκτυπωτής δεν έχει χαρτί"_cpv},
    CodeText{160, "Η συσκευή γράφεται λάθος"_cpv},
    CodeText{161, "Η συσκευή διαβάζεται λάθος"_cpv},
    CodeText{162, "Ο υπολογιστής τάφτυσε"_cpv},
    CodeText{200, "Κάποιος διαιρεί με το 0"_cpv},
    CodeText{201, "Βρέθηκα εκτός διαστήματος"_cpv},
    CodeText{202, "Μεγαλώστε το stack"_cpv},
    CodeText{203, "Μεγαλώστε το heap"_cpv},
    CodeText{204, "Ο δείκτης δε χρησιμοποιήθηκε σωστά"_cpv},
    CodeText{205, "Κάποια πράξη δημιούργησε υπερχείληση"_cpv},
    CodeText{206, "Κάποια πράξη δημιούργησε υποχείληση"_cpv},
    CodeText{207, "Δώσατε λάθος αριθμό"_cpv},
    CodeText{208, "Δε μπορώ να χειριστώ Overlay"_cpv},
    CodeText{209, "Ηδη είμαστε σε Overlay"_cpv},
};

// kCtrlBreak has no row, so stop 255 gets the fallback text of StopMessage.
constexpr std::array kStopTexts = {
    CodeText{stop_code::kBadBranch, "Λάθος Κλάδος"_cpv},
    CodeText{stop_code::kBadGrade, "Λάθος Βαθμός"_cpv},
    CodeText{stop_code::kHangUp, "Το τερματικό έκλεισε"_cpv},
    CodeText{stop_code::kTerminated, "Τερματισμός από το σύστημα"_cpv},
};

// Linear search returning the first match, so the rows need no sorting, and of two rows with one
// code the later would never be found. The result views the table's text or is `other` itself; no
// characters are copied.
template <std::size_t N>
std::string_view Lookup(const std::array<CodeText, N>& table, int code, std::string_view other) {
  const auto* found = std::find_if(table.begin(), table.end(),
                                   [code](const CodeText& entry) { return entry.code == code; });
  return found == table.end() ? other : found->text;
}

// Has no row in kRunErrorTexts, so ExitMessage shows the unknown-error text for it.
constexpr int kUnknownFailure = 1;

}  // namespace

// Rethrowing recovers the type behind the pointer. The pointer must hold an exception, as
// rethrowing a null one is undefined.
ExitState ExitStateOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const RunError& e) {
    return {e.Code(), true};
  } catch (const StopProgram& e) {
    return {e.Code(), false};
  } catch (const std::bad_alloc&) {
    return {error_code::kHeapOverflow, true};
  } catch (...) {
    return {kUnknownFailure, true};
  }
}

std::string FailureDetail(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    // Copied into a string here, because the what() pointer is valid only while the exception
    // lives. RunError(2, "x") gives "run-time error 2: x".
    return e.what();
  } catch (...) {
    return {};
  }
}

std::string_view RunErrorMessage(int code) {
  return Lookup(kRunErrorTexts, code, "Αγνωστο λάθος"_cpv);
}

std::string_view StopMessage(int code) {
  return Lookup(kStopTexts, code, "Λάθος"_cpv);
}

std::string_view ExitMessage(const ExitState& state) {
  // Tested before the code, so a run-time error of code 0 still reads as an error, while a stop of
  // code 0 gets the closing thanks.
  if (state.runError) return RunErrorMessage(state.code);
  if (state.code != 0) return StopMessage(state.code);
  return "Ευχαριστούμε για τη συνεργασία"_cpv;
}

}  // namespace payroll
