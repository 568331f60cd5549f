/*
 * Wraps the memory formulas as plain functions on doubles; each call builds a Model and works out
 * its weight constants anew, so many calls over the same weights are cheaper on one kept Model.
 */
#include "review/Fsrs.h"


namespace residue::fsrs {

double Retrievability(double elapsedDays, double stability, const Weights& w) {
    return Model(w).Retrievability(elapsedDays, stability);
}

double IntervalDays(double desiredRetention, double stability, const Weights& w) {
    return Model(w).IntervalDays(desiredRetention, stability);
}

Memory FirstMemory(Grade grade, const Weights& w) { return Model(w).FirstMemory(grade); }

Memory NextMemory(const Memory& memory, Grade grade, double elapsedDays, bool sameDay, const Weights& w) {
    return Model(w).NextMemory(memory, grade, elapsedDays, sameDay);
}

}  // namespace residue::fsrs
