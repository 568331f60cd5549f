#pragma once

// The localised text fields of one language, in their fixed order.
// LanguageTexts (string views into constant data) is how each language's
// table is held: generated from po/, where each text's msgctxt is its field
// name and po/residue.pot lists the texts in this order. Language
// (Language.h) holds the same fields as strings.

#include <string>
#include <string_view>

namespace residue {

template <typename Str>
struct LanguageFields {
    Str start;
    Str continueString;
    Str confirm;
    Str startQuiz;
    Str restart;
    Str language;
    Str oneLetter;
    Str threeLetter;
    Str nameString;
    Str structure;
    Str questions;
    Str answers;
    Str aminoAcids;
    Str selectAminoAcids;
    Str newHighScore;
    Str alanine;
    Str arginine;
    Str asparagine;
    Str asparticAcid;
    Str cysteine;
    Str glutamicAcid;
    Str glutamine;
    Str glycine;
    Str histidine;
    Str isoleucine;
    Str leucine;
    Str lysine;
    Str methionine;
    Str phenylalanine;
    Str proline;
    Str serine;
    Str threonine;
    Str tryptophan;
    Str tyrosine;
    Str valine;
    Str rateApp;
    Str codons;
    Str codon;
    Str essential;
    Str nonEssential;
    Str conditionallyEssential;
    Str sideChainClass;
    Str polar;
    Str nonpolar;
    Str basicPolar;
    Str acidicPolar;
    Str settings;
    Str changeLanguage;
    Str sound;
    // Under the app's name on the title screen ("Amino acid quiz"); not one
    // of the fixed list of texts that AllTextTest shows.
    Str subtitle;
    // The settings screen's link to the privacy policy.
    Str privacyPolicy;
    // The progress map and its button on the title screen.
    Str progress;
    Str answersRecorded;
    Str mastered;
    Str masteredRule;
    Str notTriedYet;
    // The map's key: what the sign of each row and column stands for.
    Str keyName;
    Str keyStructure;
    Str keyOneLetter;
    Str keyThreeLetter;
    Str keyCodon;
    Str keyPolarity;
    // Quick selection on screen 3, practising the mistakes and the recap on the results screen.
    Str selectAll;
    Str selectNone;
    Str selectNonpolar;
    Str selectPolar;
    Str selectAcidic;
    Str selectBasic;
    Str selectWeakest;
    // The selection screen's short notices: nothing selected at Start Quiz,
    // nothing below 100 % at Weakest.
    Str selectAtLeastOne;
    Str noneBelowFull;
    Str practiseMistakes;
    Str practiceRound;
    Str accuracy;
    Str bestStreak;
    Str rightFirstTime;
    Str keepPractising;
    // The study deck, the chemical properties, the properties quiz, typed answers,
    // hints and how far a round has got.
    Str studyDeck;
    Str catalogueOrder;
    Str classOrder;
    Str coverAFact;
    Str coverNothing;
    Str factStructure;
    Str factName;
    Str factCodes;
    Str factSideChainClass;
    Str tapToShow;
    Str properties;
    Str aliphatic;
    Str aromatic;
    Str sulfurContaining;
    Str hydroxyl;
    Str amide;
    Str branchedChain;
    Str imino;
    Str smallest;
    Str largest;
    Str chargeAtPh;
    Str chargePositive;
    Str chargeNegative;
    Str chargeNone;
    Str chargePartlyPositive;
    Str sideChainPka;
    Str hydropathy;
    Str helix;
    Str sheet;
    Str turn;
    Str favours;
    Str neutral;
    Str breaks;
    Str propertiesQuiz;
    Str whichAliphatic;
    Str whichAromatic;
    Str whichSulfur;
    Str whichHydroxyl;
    Str whichAmide;
    Str whichBranched;
    Str whichImino;
    Str whichSmallest;
    Str whichLargest;
    Str chargeQuestion;
    Str pkaQuestion;
    Str mostHydrophobic;
    Str whichFavoursHelix;
    Str whichBreaksHelix;
    Str whichFavoursSheet;
    Str whichFavoursTurn;
    Str typeTheAnswer;
    Str typeHere;
    Str check;
    Str rightAnswer;
    Str rightSpelling;
    Str hint;
    Str hintStartsWith;
    Str questionOf;
    // The settings screen's switch that keeps the screens still.
    Str reduceMotion;
    // Review rounds from the title screen.
    Str review;
    Str reviewRound;
    Str nothingDue;
    Str nextDue;
    Str learnNewCards;
    Str allCardsSeen;
    Str reviewAhead;
    Str desiredRetention;
    Str newCardsPerDay;
    // The statistics screen.
    Str statistics;
    Str answersPerDay;
    Str mostInADay;
    Str daysInARow;
    Str retentionPerWeek;
    Str dueForecast;
    Str statisticsEmpty;
    // Said by screen readers: what a picture or an icon stands for, and what just happened.
    Str answerRight;
    Str answerWrong;
    Str answerWas;
    Str structureOf;
    Str optionNumber;
    Str back;
    Str previous;
    Str next;
    Str close;
    Str soundOn;
    Str soundOff;
    Str chooseQuiz;
    Str results;
};

// The texts from start to sound, the fixed list that AllTextTest shows.
inline constexpr int kLanguageTextFieldCount = 49;

// Visits the texts from start to sound of two records side by side, in field order.
template <typename A, typename B, typename Visit>
void ForEachTextField(A& a, B& b, Visit visit) {
    visit(a.start, b.start);
    visit(a.continueString, b.continueString);
    visit(a.confirm, b.confirm);
    visit(a.startQuiz, b.startQuiz);
    visit(a.restart, b.restart);
    visit(a.language, b.language);
    visit(a.oneLetter, b.oneLetter);
    visit(a.threeLetter, b.threeLetter);
    visit(a.nameString, b.nameString);
    visit(a.structure, b.structure);
    visit(a.questions, b.questions);
    visit(a.answers, b.answers);
    visit(a.aminoAcids, b.aminoAcids);
    visit(a.selectAminoAcids, b.selectAminoAcids);
    visit(a.newHighScore, b.newHighScore);
    visit(a.alanine, b.alanine);
    visit(a.arginine, b.arginine);
    visit(a.asparagine, b.asparagine);
    visit(a.asparticAcid, b.asparticAcid);
    visit(a.cysteine, b.cysteine);
    visit(a.glutamicAcid, b.glutamicAcid);
    visit(a.glutamine, b.glutamine);
    visit(a.glycine, b.glycine);
    visit(a.histidine, b.histidine);
    visit(a.isoleucine, b.isoleucine);
    visit(a.leucine, b.leucine);
    visit(a.lysine, b.lysine);
    visit(a.methionine, b.methionine);
    visit(a.phenylalanine, b.phenylalanine);
    visit(a.proline, b.proline);
    visit(a.serine, b.serine);
    visit(a.threonine, b.threonine);
    visit(a.tryptophan, b.tryptophan);
    visit(a.tyrosine, b.tyrosine);
    visit(a.valine, b.valine);
    visit(a.rateApp, b.rateApp);
    visit(a.codons, b.codons);
    visit(a.codon, b.codon);
    visit(a.essential, b.essential);
    visit(a.nonEssential, b.nonEssential);
    visit(a.conditionallyEssential, b.conditionallyEssential);
    visit(a.sideChainClass, b.sideChainClass);
    visit(a.polar, b.polar);
    visit(a.nonpolar, b.nonpolar);
    visit(a.basicPolar, b.basicPolar);
    visit(a.acidicPolar, b.acidicPolar);
    visit(a.settings, b.settings);
    visit(a.changeLanguage, b.changeLanguage);
    visit(a.sound, b.sound);
}

// Visits every localised text of two records side by side: the fixed list, then the
// texts added after it (the subtitle, the privacy link, the progress map, quick selection, practice
// and the recap).
template <typename A, typename B, typename Visit>
void ForEachLocalisedText(A& a, B& b, Visit visit) {
    ForEachTextField(a, b, visit);
    visit(a.subtitle, b.subtitle);
    visit(a.privacyPolicy, b.privacyPolicy);
    visit(a.progress, b.progress);
    visit(a.answersRecorded, b.answersRecorded);
    visit(a.mastered, b.mastered);
    visit(a.masteredRule, b.masteredRule);
    visit(a.notTriedYet, b.notTriedYet);
    visit(a.keyName, b.keyName);
    visit(a.keyStructure, b.keyStructure);
    visit(a.keyOneLetter, b.keyOneLetter);
    visit(a.keyThreeLetter, b.keyThreeLetter);
    visit(a.keyCodon, b.keyCodon);
    visit(a.keyPolarity, b.keyPolarity);
    visit(a.selectAll, b.selectAll);
    visit(a.selectNone, b.selectNone);
    visit(a.selectNonpolar, b.selectNonpolar);
    visit(a.selectPolar, b.selectPolar);
    visit(a.selectAcidic, b.selectAcidic);
    visit(a.selectBasic, b.selectBasic);
    visit(a.selectWeakest, b.selectWeakest);
    visit(a.selectAtLeastOne, b.selectAtLeastOne);
    visit(a.noneBelowFull, b.noneBelowFull);
    visit(a.practiseMistakes, b.practiseMistakes);
    visit(a.practiceRound, b.practiceRound);
    visit(a.accuracy, b.accuracy);
    visit(a.bestStreak, b.bestStreak);
    visit(a.rightFirstTime, b.rightFirstTime);
    visit(a.keepPractising, b.keepPractising);
    visit(a.studyDeck, b.studyDeck);
    visit(a.catalogueOrder, b.catalogueOrder);
    visit(a.classOrder, b.classOrder);
    visit(a.coverAFact, b.coverAFact);
    visit(a.coverNothing, b.coverNothing);
    visit(a.factStructure, b.factStructure);
    visit(a.factName, b.factName);
    visit(a.factCodes, b.factCodes);
    visit(a.factSideChainClass, b.factSideChainClass);
    visit(a.tapToShow, b.tapToShow);
    visit(a.properties, b.properties);
    visit(a.aliphatic, b.aliphatic);
    visit(a.aromatic, b.aromatic);
    visit(a.sulfurContaining, b.sulfurContaining);
    visit(a.hydroxyl, b.hydroxyl);
    visit(a.amide, b.amide);
    visit(a.branchedChain, b.branchedChain);
    visit(a.imino, b.imino);
    visit(a.smallest, b.smallest);
    visit(a.largest, b.largest);
    visit(a.chargeAtPh, b.chargeAtPh);
    visit(a.chargePositive, b.chargePositive);
    visit(a.chargeNegative, b.chargeNegative);
    visit(a.chargeNone, b.chargeNone);
    visit(a.chargePartlyPositive, b.chargePartlyPositive);
    visit(a.sideChainPka, b.sideChainPka);
    visit(a.hydropathy, b.hydropathy);
    visit(a.helix, b.helix);
    visit(a.sheet, b.sheet);
    visit(a.turn, b.turn);
    visit(a.favours, b.favours);
    visit(a.neutral, b.neutral);
    visit(a.breaks, b.breaks);
    visit(a.propertiesQuiz, b.propertiesQuiz);
    visit(a.whichAliphatic, b.whichAliphatic);
    visit(a.whichAromatic, b.whichAromatic);
    visit(a.whichSulfur, b.whichSulfur);
    visit(a.whichHydroxyl, b.whichHydroxyl);
    visit(a.whichAmide, b.whichAmide);
    visit(a.whichBranched, b.whichBranched);
    visit(a.whichImino, b.whichImino);
    visit(a.whichSmallest, b.whichSmallest);
    visit(a.whichLargest, b.whichLargest);
    visit(a.chargeQuestion, b.chargeQuestion);
    visit(a.pkaQuestion, b.pkaQuestion);
    visit(a.mostHydrophobic, b.mostHydrophobic);
    visit(a.whichFavoursHelix, b.whichFavoursHelix);
    visit(a.whichBreaksHelix, b.whichBreaksHelix);
    visit(a.whichFavoursSheet, b.whichFavoursSheet);
    visit(a.whichFavoursTurn, b.whichFavoursTurn);
    visit(a.typeTheAnswer, b.typeTheAnswer);
    visit(a.typeHere, b.typeHere);
    visit(a.check, b.check);
    visit(a.rightAnswer, b.rightAnswer);
    visit(a.rightSpelling, b.rightSpelling);
    visit(a.hint, b.hint);
    visit(a.hintStartsWith, b.hintStartsWith);
    visit(a.questionOf, b.questionOf);
    visit(a.reduceMotion, b.reduceMotion);
    visit(a.review, b.review);
    visit(a.reviewRound, b.reviewRound);
    visit(a.nothingDue, b.nothingDue);
    visit(a.nextDue, b.nextDue);
    visit(a.learnNewCards, b.learnNewCards);
    visit(a.allCardsSeen, b.allCardsSeen);
    visit(a.reviewAhead, b.reviewAhead);
    visit(a.desiredRetention, b.desiredRetention);
    visit(a.newCardsPerDay, b.newCardsPerDay);
    visit(a.statistics, b.statistics);
    visit(a.answersPerDay, b.answersPerDay);
    visit(a.mostInADay, b.mostInADay);
    visit(a.daysInARow, b.daysInARow);
    visit(a.retentionPerWeek, b.retentionPerWeek);
    visit(a.dueForecast, b.dueForecast);
    visit(a.statisticsEmpty, b.statisticsEmpty);
    visit(a.answerRight, b.answerRight);
    visit(a.answerWrong, b.answerWrong);
    visit(a.answerWas, b.answerWas);
    visit(a.structureOf, b.structureOf);
    visit(a.optionNumber, b.optionNumber);
    visit(a.back, b.back);
    visit(a.previous, b.previous);
    visit(a.next, b.next);
    visit(a.close, b.close);
    visit(a.soundOn, b.soundOn);
    visit(a.soundOff, b.soundOff);
    visit(a.chooseQuiz, b.chooseQuiz);
    visit(a.results, b.results);
}

using LanguageTexts = LanguageFields<std::string_view>;

}  // namespace residue
