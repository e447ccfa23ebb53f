/*
 * Puts a name and a French sentence to a system exception code by a linear lookup in one constant
 * table. Both public functions go through Find and differ on a miss: the name is then empty, while
 * the description falls back to the code in hexadecimal. Access violations and in-page errors take
 * a longer path that adds the kind of access and the address from the exception's parameters.
 */
#include "core/errorreport/structured_exception.h"

#include <array>

#include "core/errorreport/report_text.h"

namespace quillon::errorreport {
namespace {

struct KnownCode {
    std::uint32_t code;
    const char* name;
    const char* description;
};

// These two codes have constants because DescribeStructuredException also tests for them; the
// other codes appear only in the table.
constexpr std::uint32_t kAccessViolation = 0xC0000005;
constexpr std::uint32_t kInPageError = 0xC0000006;

// Descriptions carry no final full stop, since the functions below add it, after the access
// details for a memory fault. The table has static storage, so the pointers Find returns stay
// valid.
constexpr std::array kKnownCodes{
    KnownCode{kAccessViolation, "EXCEPTION_ACCESS_VIOLATION", "Violation d'accès"},
    KnownCode{kInPageError, "EXCEPTION_IN_PAGE_ERROR", "Erreur de lecture d'une page de mémoire"},
    KnownCode{0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT", "Donnée mal alignée en mémoire"},
    KnownCode{0x80000003, "EXCEPTION_BREAKPOINT", "Point d'arrêt rencontré"},
    KnownCode{0x80000004, "EXCEPTION_SINGLE_STEP", "Pas à pas rencontré"},
    KnownCode{0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION", "Instruction non valide"},
    KnownCode{0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION", "Reprise impossible après une exception"},
    KnownCode{0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED", "Indice de tableau hors limites"},
    KnownCode{0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND", "Opérande flottant dénormalisé"},
    KnownCode{0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO", "Division flottante par zéro"},
    KnownCode{0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT", "Résultat flottant inexact"},
    KnownCode{0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION", "Opération flottante non valide"},
    KnownCode{0xC0000091, "EXCEPTION_FLT_OVERFLOW", "Dépassement de capacité flottant"},
    KnownCode{0xC0000092, "EXCEPTION_FLT_STACK_CHECK", "Pile flottante incohérente"},
    KnownCode{0xC0000093, "EXCEPTION_FLT_UNDERFLOW", "Soupassement de capacité flottant"},
    KnownCode{0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO", "Division entière par zéro"},
    KnownCode{0xC0000095, "EXCEPTION_INT_OVERFLOW", "Dépassement de capacité entier"},
    KnownCode{0xC0000096, "EXCEPTION_PRIV_INSTRUCTION", "Instruction privilégiée"},
    KnownCode{0xC00000FD, "EXCEPTION_STACK_OVERFLOW", "Débordement de pile"},
    KnownCode{0xC0000409, "STATUS_STACK_BUFFER_OVERRUN", "Débordement d'un tampon sur la pile"},
};

const KnownCode* Find(std::uint32_t code) {
    for (const auto& known : kKnownCodes) {
        if (known.code == code)
            return &known;
    }
    return nullptr;
}

// The first parameter of these two codes says how memory was touched; the second, where.
std::string DescribeMemoryFault(const KnownCode& known, std::span<const std::uint64_t> information) {
    std::string text = known.description;
    // The address is the second parameter, so with fewer than two the sentence stops at the
    // description: "Violation d'accès."
    if (information.size() < 2)
        return text + ".";
    switch (information[0]) {
        case 0:
            text += " en lecture";
            break;
        case 1:
            text += " en écriture";
            break;
        case 8:
            text += " en exécution";
            break;
        // An access kind outside these three adds no words, but the address is still given.
        default:
            break;
    }
    // Code 0xC0000005 with parameters 1 and 0x10 gives "Violation d'accès en écriture à l'adresse
    // 0x00000010."
    return text + " à l'adresse " + FormatAddress(information[1]) + ".";
}

}  // namespace

std::string StructuredExceptionName(std::uint32_t code) {
    const KnownCode* known = Find(code);
    return known ? known->name : "";
}

std::string DescribeStructuredException(std::uint32_t code, std::span<const std::uint64_t> information) {
    const KnownCode* known = Find(code);
    if (!known)
        return "Exception système " + FormatAddress(code) + ".";
    if (code == kAccessViolation || code == kInPageError)
        return DescribeMemoryFault(*known, information);
    return std::string(known->description) + ".";
}

}  // namespace quillon::errorreport
