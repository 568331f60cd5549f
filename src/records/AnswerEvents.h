#pragma once

// Answer events: every answer given in a quiz, a practice round or a review,
// kept with its time, in the store's table of answer events beside the
// key-value records (which keep their keys and formats as they are). The
// scheduler and the statistics are made from these.
//
// A row: the UTC time in milliseconds since 1970, the question and answer
// type names (as the keys spell them), the amino acid's three-letter code,
// right (1) or wrong (0), the milliseconds from the options being ready to
// the tap (-1 when not known), the round's kind ("quiz", "practice",
// "review"), how many options the learner could choose from (0 for a typed
// answer, which is never right by chance; a hint that takes two wrong options
// away leaves two fewer) and whether a hint was given (1) or not (0; every
// answer kept before hints existed reads 0). An event is known by its time,
// types and amino acid: the same answer written twice, or brought in twice
// from another device, is kept once.
//
// The properties round's answers are events too: question type "Properties",
// answer type the property's key ("aromatic", "charge", "pKa"...), the amino
// acid the question was about.

#include "platform/AnswerEvent.h"
