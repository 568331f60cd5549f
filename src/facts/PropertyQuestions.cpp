/*
 * Builds multiple-choice questions from the table of amino acid facts. SubjectsOf tells which
 * amino acids a kind can be asked about, MakePropertyQuestion adds wrong options to one of them
 * and shuffles, and MakePropertyRound draws a mixed set without repeats. IsRightOption and
 * IsDoubtfulOption judge an option from the facts, not from how it was drawn. Subjects and options
 * are catalogue indices, and questions point into the constant table of kinds, whose order also
 * gives the kind index.
 */
#include "facts/PropertyQuestions.h"

#include <algorithm>

namespace residue {

namespace {

// The three helpers fill the fields a kind does not use with placeholders: here the structure and
// the reading, below the group. Look at asked before reading any of them.
constexpr PropertyKind Group(std::string_view key, ChemicalGroup group) {
    return {key, PropertyAsked::Group, group, SecondaryStructure::Helix, PropensityReading::Favours};
}
constexpr PropertyKind Propensity(std::string_view key, SecondaryStructure structure, PropensityReading reading) {
    return {key, PropertyAsked::Propensity, kAliphatic, structure, reading};
}
constexpr PropertyKind Asked(std::string_view key, PropertyAsked asked) {
    return {key, asked, kAliphatic, SecondaryStructure::Helix, PropensityReading::Favours};
}

// A position here is the kindIndex of IsSubjectOf, and questions keep addresses of these entries,
// which stay valid for the whole run.
constexpr std::array kKinds{
    Group("aliphatic", kAliphatic),
    Group("aromatic", kAromatic),
    Group("sulfurContaining", kSulfurContaining),
    Group("hydroxyl", kHydroxyl),
    Group("amide", kAmide),
    Group("branchedChain", kBranchedChain),
    Group("imino", kImino),
    Group("smallest", kSmallest),
    Group("largest", kLargest),
    Asked("charge", PropertyAsked::Charge),
    Asked("pKa", PropertyAsked::Pka),
    Asked("hydropathy", PropertyAsked::MostHydrophobic),
    Propensity("helixFavours", SecondaryStructure::Helix, PropensityReading::Favours),
    Propensity("helixBreaks", SecondaryStructure::Helix, PropensityReading::Breaks),
    Propensity("sheetFavours", SecondaryStructure::Sheet, PropensityReading::Favours),
    Propensity("turnFavours", SecondaryStructure::Turn, PropensityReading::Favours),
};

static_assert(kKinds.size() == kPropertyKindCount);

// A hydropathy question's most hydrophobic option stands this far (tenths) above the next.
constexpr int kHydropathyLead = 5;

// Neutral would give Favours as well, but the propensity kinds in the table ask for Favours or
// Breaks only.
PropensityReading Opposite(PropensityReading reading) {
    return reading == PropensityReading::Favours ? PropensityReading::Breaks : PropensityReading::Favours;
}

const AminoAcidFacts& Facts(std::size_t index) { return kAminoAcidFacts[index]; }

PropensityReading ReadingFor(const PropertyKind& kind, std::size_t index) {
    return ReadingOf(PropensityOf(Facts(index), kind.structure));
}

// The amino acids that may stand as wrong options beside `subject`.
std::vector<std::size_t> WrongPool(const PropertyKind& kind, std::size_t subject) {
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
        if (i == subject) continue;
        const AminoAcidFacts& f = Facts(i);
        bool wrong = false;
        switch (kind.asked) {
            // Amino acids that belong to the group only sometimes are left out too, since they are
            // not clearly wrong.
            case PropertyAsked::Group: wrong = ((f.groups | f.sometimesGroups) & kind.group) == 0; break;
            // Asks for the opposite reading, not just a different one, so a neutral amino acid is
            // never offered as a wrong answer.
            case PropertyAsked::Propensity: wrong = ReadingFor(kind, i) == Opposite(kind.reading); break;
            case PropertyAsked::Pka: wrong = IsIonisable(f); break;
            // MakePropertyQuestion does not use this pool for these two kinds; ChargeOthers and
            // LessHydrophobic choose their options.
            case PropertyAsked::Charge:
            case PropertyAsked::MostHydrophobic: wrong = true; break;
        }
        if (wrong) pool.push_back(i);
    }
    return pool;
}

// A Fisher-Yates shuffle: with four items, slot 0 swaps with one of 0 to 3, slot 1 with one of 1
// to 3, slot 2 with 2 or 3. Range must exclude its upper bound, or j could pass the end. Writing i
// + 1 < size() also avoids the wrap-around of size() - 1 on an empty list.
void Shuffle(std::vector<std::size_t>& items, RandomSource& random) {
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        const auto j = static_cast<std::size_t>(random.Range(static_cast<int>(i), static_cast<int>(items.size())));
        std::swap(items[i], items[j]);
    }
}

// Options for the charge: one amino acid of each of the other charges.
std::vector<std::size_t> ChargeOthers(std::size_t subject, RandomSource& random) {
    std::vector<std::size_t> others;
    for (Charge charge : {Charge::None, Charge::Positive, Charge::Negative, Charge::MostlyNonePartlyPositive}) {
        // Skipping the subject's own charge leaves three others, so the four options all show
        // different charges.
        if (charge == Facts(subject).chargeAtPh74) continue;
        std::vector<std::size_t> withCharge;
        for (std::size_t i = 0; i < kAminoAcidCount; ++i)
            if (Facts(i).chargeAtPh74 == charge) withCharge.push_back(i);
        // Relies on the facts holding at least one amino acid of every charge; an empty list would
        // leave nothing to pick.
        others.push_back(withCharge[static_cast<std::size_t>(random.Range(0, static_cast<int>(withCharge.size())))]);
    }
    return others;
}

// Three amino acids less hydrophobic than `subject` by the lead at least, of
// hydropathies all different; empty when there are not three.
std::vector<std::size_t> LessHydrophobic(std::size_t subject, RandomSource& random) {
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < kAminoAcidCount; ++i)
        if (Facts(i).hydropathyTenths <= Facts(subject).hydropathyTenths - kHydropathyLead) pool.push_back(i);
    // Shuffling first makes the choice random, although the loop below simply takes the first ones
    // whose values differ.
    Shuffle(pool, random);
    std::vector<std::size_t> chosen;
    for (std::size_t i : pool) {
        const bool distinct = std::none_of(chosen.begin(), chosen.end(), [&](std::size_t c) {
            return Facts(c).hydropathyTenths == Facts(i).hydropathyTenths;
        });
        if (distinct) chosen.push_back(i);
        if (chosen.size() == kPropertyOptionCount - 1) break;
    }
    // All or nothing, so a caller never gets a partly filled set.
    if (chosen.size() < kPropertyOptionCount - 1) chosen.clear();
    return chosen;
}

}  // namespace

std::span<const PropertyKind> PropertyKinds() { return kKinds; }

// Returns the table entry itself, not a copy, so a caller can work out its index from the address.
// An unknown key gives null.
const PropertyKind* FindPropertyKind(std::string_view key) {
    for (const PropertyKind& kind : kKinds)
        if (kind.key == key) return &kind;
    return nullptr;
}

bool IsRightOption(const PropertyQuestion& question, std::size_t option) {
    const PropertyKind& kind = *question.kind;
    const AminoAcidFacts& f = Facts(option);
    switch (kind.asked) {
        case PropertyAsked::Group: return (f.groups & kind.group) != 0;
        case PropertyAsked::Propensity: return ReadingFor(kind, option) == kind.reading;
        case PropertyAsked::Charge: return f.chargeAtPh74 == Facts(question.subject).chargeAtPh74;
        case PropertyAsked::Pka: return f.sideChainPkaHundredths == Facts(question.subject).sideChainPkaHundredths;
        case PropertyAsked::MostHydrophobic:
            // The option must lie strictly above each of the others, so with a tie at the top none
            // is right. It is not compared with itself.
            return std::all_of(question.options.begin(), question.options.end(), [&](std::size_t other) {
                return other == option || f.hydropathyTenths > Facts(other).hydropathyTenths;
            });
    }
    return false;
}

// Doubtful means neither clearly right nor clearly wrong: sometimes in the group, neutral for the
// structure, or without a pKa to compare. WrongPool's tests keep such amino acids out of the
// options.
bool IsDoubtfulOption(const PropertyQuestion& question, std::size_t option) {
    const PropertyKind& kind = *question.kind;
    switch (kind.asked) {
        case PropertyAsked::Group: return (Facts(option).sometimesGroups & kind.group) != 0;
        case PropertyAsked::Propensity: return ReadingFor(kind, option) == PropensityReading::Neutral;
        case PropertyAsked::Pka: return !IsIonisable(Facts(option));
        case PropertyAsked::Charge:
        case PropertyAsked::MostHydrophobic: return false;
    }
    return false;
}

std::vector<std::size_t> SubjectsOf(const PropertyKind& kind) {
    std::vector<std::size_t> subjects;
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
        const AminoAcidFacts& f = Facts(i);
        bool asked = false;
        switch (kind.asked) {
            case PropertyAsked::Group: asked = (f.groups & kind.group) != 0; break;
            case PropertyAsked::Propensity: asked = ReadingFor(kind, i) == kind.reading; break;
            case PropertyAsked::Charge: asked = true; break;
            case PropertyAsked::Pka: asked = IsIonisable(f); break;
            case PropertyAsked::MostHydrophobic: {
                // Only where three less hydrophobic ones can stand beside it.
                std::vector<int> lower;
                // Counts different hydropathy values, not amino acids, by the same limit
                // LessHydrophobic uses. That keeps the two in step: a subject accepted here always
                // gets its three options there.
                for (const AminoAcidFacts& other : kAminoAcidFacts)
                    if (other.hydropathyTenths <= f.hydropathyTenths - kHydropathyLead &&
                        std::find(lower.begin(), lower.end(), other.hydropathyTenths) == lower.end())
                        lower.push_back(other.hydropathyTenths);
                asked = lower.size() >= kPropertyOptionCount - 1;
                break;
            }
        }
        if (asked) subjects.push_back(i);
    }
    return subjects;
}

bool IsSubjectOf(std::size_t kindIndex, std::size_t aminoAcid) {
    // Worked out once: the schedule asks for every answer event it reads.
    static const std::array<std::array<bool, kAminoAcidCount>, kPropertyKindCount> subjects = [] {
        std::array<std::array<bool, kAminoAcidCount>, kPropertyKindCount> table{};
        for (std::size_t k = 0; k < kPropertyKindCount; ++k)
            for (std::size_t subject : SubjectsOf(kKinds[k])) table[k][subject] = true;
        // The static is filled on the first call and only read afterwards.
        return table;
    }();
    // The bounds are tested before the table is read, so an index out of range gives false.
    return kindIndex < kPropertyKindCount && aminoAcid < kAminoAcidCount && subjects[kindIndex][aminoAcid];
}

// Expects a subject from SubjectsOf(kind); with another one the options can fall short. The
// question stores the address of kind, so pass an entry of the table, not a temporary.
PropertyQuestion MakePropertyQuestion(const PropertyKind& kind, std::size_t subject, RandomSource& random) {
    PropertyQuestion question;
    question.kind = &kind;
    question.subject = subject;
    // For charge and pKa the question is about a given amino acid and the options are values; for
    // the other kinds the options are names.
    question.shows = kind.asked == PropertyAsked::Charge ? OptionShows::Charge
                     : kind.asked == PropertyAsked::Pka  ? OptionShows::Pka
                                                         : OptionShows::Name;
    std::vector<std::size_t> others;
    if (kind.asked == PropertyAsked::Charge) {
        others = ChargeOthers(subject, random);
    } else if (kind.asked == PropertyAsked::MostHydrophobic) {
        others = LessHydrophobic(subject, random);
    } else {
        others = WrongPool(kind, subject);
        Shuffle(others, random);
        // The min keeps resize from growing a short list, which would add zeros, and 0 is a valid
        // amino acid index.
        others.resize(std::min(others.size(), kPropertyOptionCount - 1));
    }
    // The subject is the right answer and goes in first; the shuffle then hides its place. It
    // cannot appear twice, as none of the three ways of choosing others can return it.
    std::vector<std::size_t> options{subject};
    options.insert(options.end(), others.begin(), others.end());
    Shuffle(options, random);
    for (std::size_t slot = 0; slot < kPropertyOptionCount && slot < options.size(); ++slot)
        question.options[slot] = options[slot];
    return question;
}

std::vector<PropertyQuestion> MakePropertyRound(int count, RandomSource& random) {
    // Lists every pair that can be asked. Its size ends the loop below when count is larger than
    // the number of pairs.
    std::vector<std::pair<const PropertyKind*, std::size_t>> cards;
    for (const PropertyKind& kind : kKinds)
        for (std::size_t subject : SubjectsOf(kind)) cards.emplace_back(&kind, subject);
    // Kinds first at random, then a subject of each, so that a round mixes the kinds.
    std::vector<std::size_t> kindOrder(kKinds.size());
    for (std::size_t i = 0; i < kindOrder.size(); ++i) kindOrder[i] = i;
    std::vector<PropertyQuestion> round;
    std::vector<std::pair<const PropertyKind*, std::size_t>> asked;
    // Each pass takes at most one question per kind. With 16 kinds, a round of 10 ends within the
    // first pass and repeats no kind, as long as ten of them have subjects.
    while (static_cast<int>(round.size()) < count && asked.size() < cards.size()) {
        Shuffle(kindOrder, random);
        for (std::size_t k : kindOrder) {
            if (static_cast<int>(round.size()) >= count) break;
            const PropertyKind& kind = kKinds[k];
            std::vector<std::size_t> subjects;
            for (std::size_t subject : SubjectsOf(kind))
                if (std::find(asked.begin(), asked.end(), std::make_pair(&kind, subject)) == asked.end())
                    subjects.push_back(subject);
            // A kind with no subjects left is passed over. The loop still ends, because while
            // fewer pairs are asked than exist, some kind has one to give.
            if (subjects.empty()) continue;
            const std::size_t subject = subjects[static_cast<std::size_t>(random.Range(0, static_cast<int>(subjects.size())))];
            asked.emplace_back(&kind, subject);
            round.push_back(MakePropertyQuestion(kind, subject, random));
        }
    }
    return round;
}

}  // namespace residue
