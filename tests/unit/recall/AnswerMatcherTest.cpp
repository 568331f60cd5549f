// Typed answers judged: a table of inputs per language (right, a slip, wrong,
// empty, only spaces, mixed case, composed and decomposed accents, right to
// left marks, kana and width forms), codes and codons, and every name of
// every language against itself and the other names.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/AminoAcidTable.h"
#include "i18n/LanguageTable.h"
#include "recall/AnswerMatcher.h"
#include "recall/TextFolding.h"

namespace residue {
namespace {

// Puts typed text through the judges for names, codes and codons, and through the helpers for
// slips, UTF-8 decoding and folding. The right names are not repeated here: NamesOf reads them
// from the language table through these member pointers, and JudgeName picks one by index and
// hands the judge the full list as well. The order of the pointers therefore has to agree with the
// index constants such as kAla and kTrp.
constexpr std::array<std::string_view LanguageTexts::*, kAminoAcidCount> kNames{
    &LanguageTexts::alanine,    &LanguageTexts::arginine,      &LanguageTexts::asparagine,
    &LanguageTexts::asparticAcid, &LanguageTexts::cysteine,    &LanguageTexts::glutamicAcid,
    &LanguageTexts::glutamine,  &LanguageTexts::glycine,       &LanguageTexts::histidine,
    &LanguageTexts::isoleucine, &LanguageTexts::leucine,       &LanguageTexts::lysine,
    &LanguageTexts::methionine, &LanguageTexts::phenylalanine, &LanguageTexts::proline,
    &LanguageTexts::serine,     &LanguageTexts::threonine,     &LanguageTexts::tryptophan,
    &LanguageTexts::tyrosine,   &LanguageTexts::valine};

// Searches the table by language name. An unknown name marks the test as failed but still returns
// the first entry, because the function has to return some reference; a misspelt language in a
// case therefore shows up as a failure and not as a crash.
const LanguageTexts& TextsOf(std::string_view language) {
    for (const LanguageTableEntry& entry : kLanguageTable)
        if (entry.languageName == language) return *entry.texts;
    ADD_FAILURE() << "no language " << language;
    return *kLanguageTable[0].texts;
}

std::vector<std::string> NamesOf(const LanguageTexts& texts) {
    std::vector<std::string> names;
    // The table holds string views while the judge is given strings. emplace_back builds each
    // string in place, which push_back could not do, as the conversion from a view is explicit.
    for (auto field : kNames) names.emplace_back(texts.*field);
    return names;
}

// The verdict on a typed name for the amino acid at catalogue index `index`.
TypedVerdict JudgeName(std::string_view language, std::size_t index, std::string_view typed) {
    // The judge gets all names of the language beside the right one, so that a typed word which is
    // really another amino acid's name can be told from a slip.
    const std::vector<std::string> names = NamesOf(TextsOf(language));
    return JudgeTypedName(typed, names[index], names);
}

// Positions in kNames, counted from 0, so one less than the catalogue numbers that the quiz uses.
constexpr std::size_t kAla = 0, kArg = 1, kAsp = 3, kCys = 4, kGlu = 5, kGln = 6, kHis = 8, kIle = 9, kLeu = 10,
                      kLys = 11, kPhe = 13, kPro = 14, kSer = 15, kTrp = 17;

// The last field takes no part in the judging; it is printed to say what a failing row was meant
// to show.
struct NameCase {
    const char* language;
    std::size_t aminoAcid;
    const char* typed;
    TypedVerdict verdict;
    const char* what;
};

using V = TypedVerdict;

// Length decides whether a slip is forgiven: "Serin" has five letters, so "Seri" is wrong, while
// "Lysine" has six and "Lysin" passes with a slip. One slip is the limit: "Phenlyalanin" swaps two
// letters and also lacks the final e, so it is wrong. In the kana, Hangul and Chinese rows a
// single different character is already wrong.
TEST(AnswerMatcher, TypedNamesAreJudgedInTheCurrentLanguage) {
    // Combining marks are written as byte escapes, so that the decomposed spelling stays visible
    // and an editor that composes characters cannot quietly turn such a row into a copy of the
    // composed one.
    const NameCase cases[] = {
        {"English", kPhe, "Phenylalanine", V::Right, "as written"},
        {"English", kPhe, "pHENYLalanine", V::Right, "mixed case"},
        {"English", kAsp, "aspartic-acid", V::Right, "hyphen for the space"},
        {"English", kAsp, "asparticacid", V::Right, "without the space"},
        {"English", kAsp, "  Aspartic   Acid  ", V::Right, "spaces around and within"},
        {"English", kPhe, "Phenylalanin", V::RightWithSlip, "one letter left out"},
        {"English", kPhe, "Phenylallanine", V::RightWithSlip, "one letter added"},
        {"English", kPhe, "Phenylalamine", V::RightWithSlip, "one letter wrong"},
        {"English", kPhe, "Phenylaalnine", V::RightWithSlip, "two neighbours swapped"},
        {"English", kPhe, "Phenlyalanin", V::Wrong, "two slips"},
        {"English", kIle, "Leucine", V::Wrong, "another amino acid"},
        {"English", kLeu, "Leucin", V::RightWithSlip, "a slip in a name of seven letters"},
        {"English", kGlu, "Glutamine", V::Wrong, "the name of its look-alike"},
        {"English", kGln, "Glutamin", V::RightWithSlip, "a slip that is no other name"},
        {"English", kLys, "Lysin", V::RightWithSlip, "six letters forgive a slip"},
        {"German", kSer, "Seri", V::Wrong, "five letters forgive none"},
        {"German", kSer, "SERIN", V::Right, "capitals"},
        {"English", kPro, "Prolin", V::RightWithSlip, "six letters forgive a slip"},
        {"English", kAla, "Alanin", V::RightWithSlip, "Alanine is seven letters"},
        {"English", kAla, "", V::Empty, "empty"},
        {"English", kAla, "   \t ", V::Empty, "only spaces"},
        {"English", kAla, "Glycine", V::Wrong, "wrong"},
        {"French", kPhe, "Phénylalanine", V::Right, "composed accent"},
        {"French", kPhe, "Phe\xCC\x81nylalanine", V::Right, "decomposed accent"},
        {"French", kPhe, "phenylalanine", V::Right, "accent left out"},
        {"French", kPhe, "PHÉNYLALANINE", V::Right, "capitals with accent"},
        {"French", kAsp, "acide aspartiqe", V::RightWithSlip, "slip"},
        {"German", kTrp, "TRYPTOPHAN", V::Right, "capitals"},
        {"German", kTrp, "Glycin", V::Wrong, "wrong"},
        {"Turkish", kIle, "İzolösin", V::Right, "dotted capital I, o with diaeresis"},
        {"Turkish", kIle, "izolosin", V::Right, "plain letters"},
        {"Turkish", kIle, "IZOLÖSIN", V::Right, "capitals"},
        {"Polish", kHis, "histydyna", V::Right, "lower case"},
        {"Hungarian", kTrp, "Triptofán", V::Right, "composed"},
        {"Hungarian", kTrp, "Triptofa\xCC\x81n", V::Right, "decomposed"},
        {"Greek", kAla, "Αλανίνη", V::Right, "as written"},
        {"Greek", kAla, "ΑΛΑΝΙΝΗ", V::Right, "capitals without tonos"},
        {"Greek", kAla, "αλανι\xCC\x81νη", V::Right, "decomposed tonos"},
        {"Greek", kAla, "αλανινη", V::Right, "tonos left out"},
        {"Greek", kAla, "αλανίν", V::RightWithSlip, "slip"},
        {"Greek", kAla, "Γλυκίνη", V::Wrong, "wrong"},
        {"Russian", kIle, "Изолейцин", V::Right, "as written"},
        {"Russian", kIle, "ИЗОЛЕЙЦИН", V::Right, "capitals"},
        {"Russian", kIle, "изолеи\xCC\x86цин", V::Right, "short i decomposed"},
        {"Russian", kIle, "изолецин", V::RightWithSlip, "slip"},
        {"Russian", kIle, "лейцин", V::Wrong, "another amino acid"},
        {"Russian", kAsp, "аспарагиновая-кислота", V::Right, "hyphen"},
        {"Arabic", kAla, "ألانين", V::Right, "as written"},
        {"Arabic", kAla, "الانين", V::Right, "bare alef for alef with hamza"},
        {"Arabic", kAla, "\u200Fأَلانين", V::Right, "right-to-left mark and a vowel sign"},
        {"Arabic", kAla, "ا\xD9\x94لانين", V::Right, "hamza as a separate mark"},
        {"Arabic", kIle, "ايزوليوسين", V::Right, "madda left out"},
        {"Arabic", kTrp, "تريبتوفن", V::RightWithSlip, "slip"},
        {"Arabic", kAla, "", V::Empty, "empty"},
        {"Arabic", kAla, "هستيدين", V::Wrong, "wrong"},
        {"Japanese", kAla, "アラニン", V::Right, "katakana"},
        {"Japanese", kAla, "あらにん", V::Right, "hiragana from the input method"},
        {"Japanese", kAla, "ｱﾗﾆﾝ", V::Right, "half-width katakana"},
        {"Japanese", kAla, "アラ ニン", V::Right, "a space inside"},
        {"Japanese", kAla, "アラ\u3000ニン", V::Right, "an ideographic space"},
        {"Japanese", kGlu, "グルタミン酸", V::Right, "voiced kana composed"},
        {"Japanese", kGlu, "ク\xE3\x82\x99ルタミン酸", V::Right, "voiced kana decomposed"},
        {"Japanese", kGlu, "ｸﾞﾙﾀﾐﾝ酸", V::Right, "half-width voiced kana"},
        {"Japanese", kPhe, "フェニルアラニソ", V::Wrong, "no slips in kana"},
        {"Japanese", kGlu, "グルタミン", V::Wrong, "glutamine for glutamic acid"},
        {"Japanese", kAla, "\u3000", V::Empty, "only an ideographic space"},
        {"ChineseSimplified", kAla, "丙氨酸", V::Right, "as written"},
        {"ChineseSimplified", kAla, "丙 氨 酸", V::Right, "spaces"},
        {"ChineseSimplified", kAla, "丁氨酸", V::Wrong, "one character wrong is another word"},
        {"Korean", kAla, "알라닌", V::Right, "syllables"},
        {"Korean", kAla, "\u110B\u1161\u11AF\u1105\u1161\u1102\u1175\u11AB", V::Right, "decomposed jamo"},
        {"Korean", kAla, "알라니", V::Wrong, "no slips in Hangul"},
        {"Spanish", kCys, "CISTEÍNA", V::Right, "capitals with accent"},
        {"Spanish", kCys, "cisteina", V::Right, "accent left out"},
    };
    // EXPECT lets the remaining rows run after a failure, and the message names the language and
    // the typed text, since the line number is the same for every row.
    for (const NameCase& c : cases)
        EXPECT_EQ(JudgeName(c.language, c.aminoAcid, c.typed), c.verdict)
            << c.language << ": " << c.typed << " (" << c.what << ")";
}

// One changed letter can already be another amino acid's code, as V is valine's and Tyr is
// tyrosine's, so a near miss here is simply wrong.
TEST(AnswerMatcher, CodesMatchWithoutRegardToCaseOrWidthAndForgiveNoSlip) {
    struct CodeCase {
        const char* right;
        const char* typed;
        TypedVerdict verdict;
    };
    // Input of spaces alone counts as empty, not as wrong, while a space after the letter does no
    // harm.
    const CodeCase cases[] = {
        {"W", "w", V::Right},     {"W", "W ", V::Right},    {"W", "Ｗ", V::Right}, {"W", "V", V::Wrong},
        {"W", "WW", V::Wrong},    {"W", "", V::Empty},      {"W", "  ", V::Empty}, {"Trp", "TRP", V::Right},
        {"Trp", "trp", V::Right}, {"Trp", "Tpr", V::Wrong}, {"Trp", "Tr", V::Wrong}, {"Trp", "Tyr", V::Wrong},
    };
    // The typed text goes first and the right code second, the reverse of their order in the rows.
    for (const CodeCase& c : cases) EXPECT_EQ(JudgeTypedCode(c.typed, c.right), c.verdict) << c.typed;
}

TEST(AnswerMatcher, AnyCodonOfTheAminoAcidCountsWithTReadAsU) {
    const std::vector<std::string> leucine{"UUA", "UUG", "CUU", "CUC", "CUA", "CUG"};
    struct CodonCase {
        const char* typed;
        TypedVerdict verdict;
    };
    // Separators, case and width do not matter, and several codons may be given: "uua/ctt" reads
    // as UUA and CUU, both leucine's. Each codon has to belong, so "CUG AUG" fails because AUG is
    // methionine's. "CUGA" leaves a base over and "CU" is one short, so both are wrong.
    const CodonCase cases[] = {
        {"CUG", V::Right},         {"cug", V::Right},        {"CTG", V::Right},           {"ctg", V::Right},
        {"C-U-G", V::Right},       {" c u g ", V::Right},    {"UUA, CUU", V::Right},      {"uua/ctt", V::Right},
        {"ＣＵＧ", V::Right},      {"CUGA", V::Wrong},       {"CU", V::Wrong},            {"AUG", V::Wrong},
        {"CUG AUG", V::Wrong},     {"CXG", V::Wrong},        {"", V::Empty},              {"   ", V::Empty},
    };
    for (const CodonCase& c : cases) EXPECT_EQ(JudgeTypedCodons(c.typed, leucine), c.verdict) << c.typed;
}

TEST(AnswerMatcher, OneSlipIsAnInsertionDeletionSubstitutionOrSwap) {
    struct SlipCase {
        std::u32string_view a;
        std::u32string_view b;
        bool within;
    };
    // The false rows each need two steps: "abcfed" exchanges letters that are not neighbours,
    // "abde" lacks two, "xbcdey" has one changed and one added, and "cab" moves a letter across
    // two others. The empty string against "a" passes, so this helper sets no minimum length; that
    // rule shows only in the judging of names.
    const SlipCase cases[] = {
        {U"abcdef", U"abcdef", true},  {U"abcdef", U"abcdf", true},  {U"abcdef", U"abcdeff", true},
        {U"abcdef", U"xbcdef", true},  {U"abcdef", U"bacdef", true}, {U"abcdef", U"abcdfe", true},
        {U"abcdef", U"abcfed", false}, {U"abcdef", U"abde", false},  {U"abcdef", U"xbcdey", false},
        {U"", U"a", true},             {U"ab", U"ba", true},         {U"abc", U"cab", false},
    };
    for (const SlipCase& c : cases) {
        // Checked both ways round, because an insertion seen from one side is a deletion from the
        // other and the answer must not depend on the order.
        EXPECT_EQ(WithinOneSlip(c.a, c.b), c.within);
        EXPECT_EQ(WithinOneSlip(c.b, c.a), c.within);
    }
}

// Every name of every language is right as written, in capitals where the
// script has them, and with a letter left out when it is long enough; the
// names of the other amino acids are wrong for it.
TEST(AnswerMatcher, EveryNameOfEveryLanguageMatchesItselfAndNoOther) {
    // The loop follows the table, so a language added there is covered without a change here: 20
    // right verdicts and 20 * 19 = 380 wrong ones for each.
    for (const LanguageTableEntry& entry : kLanguageTable) {
        const std::vector<std::string> names = NamesOf(*entry.texts);
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(JudgeTypedName(names[i], names[i], names), V::Right) << entry.languageName << " " << names[i];
            for (std::size_t j = 0; j < names.size(); ++j) {
                if (j == i) continue;
                // Two names of one language may lie a single slip apart. The typed one must then
                // still count as the other amino acid and not as a misspelling of this one; two
                // identical names in a language would fail here too.
                EXPECT_EQ(JudgeTypedName(names[j], names[i], names), V::Wrong)
                    << entry.languageName << ": " << names[j] << " for " << names[i];
            }
        }
    }
}

TEST(AnswerMatcher, DamagedUtf8NeverMatches) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. In these cases each byte that cannot be decoded gives one replacement character, so a
    // surrogate's three bytes give three.
    EXPECT_EQ(DecodeUtf8("a\xFF" "b"), U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // an overlong slash
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
    EXPECT_EQ(DecodeUtf8("\xE3\x82"), U"\uFFFD\uFFFD");  // cut short
    // A damaged byte still counts as something typed, so the verdict is wrong and not empty.
    EXPECT_EQ(JudgeTypedCode("\xFF", "W"), V::Wrong);
}

// Folding may change the length: Æ becomes two letters, and the Arabic lengthening stroke at the
// start of its row disappears. Code that compares folded text cannot map positions back to what
// was typed.
TEST(AnswerMatcher, FoldingTablesFoldEachLetterToItsBase) {
    struct FoldCase {
        const char* text;
        std::u32string_view folded;
    };
    // Letters such as ø, ł and đ have no decomposition in Unicode, so dropping combining marks
    // would not reach their base letter. Voiced kana go the other way and keep their mark: が
    // becomes カ followed by U+3099, so it stays distinct from か. Both ı and İ become i, which lets
    // Turkish names match in either case.
    const FoldCase cases[] = {
        {"ÀÁÂÃÄÅàáâãäå", U"aaaaaaaaaaaa"}, {"ÇçĆćČč", U"cccccc"},    {"ÆæŒœßẞĲ", U"aeaeoeoessssij"},
        {"ØøŁłĐđ", U"oolldd"},       {"ŞşȘșŢţȚț", U"sssstttt"}, {"ŰűŸÿŽž", U"uuyyzz"},
        {"ıİ", U"ii"},                   {"ΆΈΉΊΌΎΏ", U"αεηιουω"},    {"ΐΰϊϋς", U"ιυιυσ"},
        {"ЁёЙй", U"ееии"},               {"ـآإٱىةؤئ", U"ااايهوي"},   {"がぱゔ", U"カ\u3099ハ\u309Aウ\u3099"},
    };
    for (const FoldCase& c : cases) EXPECT_EQ(FoldForMatching(c.text), c.folded) << c.text;
}

}  // namespace
}  // namespace residue
