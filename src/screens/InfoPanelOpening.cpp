// Opening the amino acid information panel: filled with the tapped amino
// acid's data, it grows out of the tile (size, place, colour and tilt) to its
// own layout in a quarter of a second while the screen's contents make way.

#include <string>

#include "anim/Transitions.h"
#include "core/GameController.h"
#include "core/LabelText.h"
#include "i18n/GameTranslations.h"
#include "screens/InfoPanelContent.h"

namespace residue {

namespace {

constexpr float kOpeningSpeed = 4.0f;  // the growth takes 1/4 s
constexpr float kColourSpeed = 8.0f;

// The tile the panel grows from: the button's parent, or the button itself
// when it is a cell of a grid (the results screen's boxes).
const SceneObject& TileOf(const SceneObject& button) {
    const SceneObject* parent = button.parent();
    return parent && !parent->grid() ? *parent : button;
}

Color ImageColour(const SceneObject& object, Color otherwise) {
    return object.image() ? object.image()->color() : otherwise;
}

}  // namespace

void GameController::ClickMoreInfoButton() {
    if (!canClickMoreInfoButton) return;
    if (SceneObject* clicked = scene().currentSelected()) MoreInfoMenuThree(*clicked);
}

void GameController::MoreInfoMenuThree(SceneObject& clickedButton) {
    PlayChangeMenuAudio();
    currentMoreInfoButton = &clickedButton;
    const AminoAcid& aa = ThreeLetterCodeToAminoAcid(CodeInButtonName(clickedButton.name()));

    UpdateProgressBar(aa);
    m3_AminoAcidInfo_Image->image()->SetSprite(aa.image);
    SetLabelText(m3_AminoAcidInfo_Name, NameAsShown(aa));
    SetLabelText(m3_AminoAcidInfo_1LetterCode, aa.oneLetterAbr);
    SetLabelText(m3_AminoAcidInfo_3LetterCode, aa.threeLetterAbr);

    const std::string polarity = GetLocalizedPolarity(aa);
    const bool hasClass = !polarity.empty();
    // The small layout moves the lines down with the other parts.
    const Vec3 down{0.0f, -infoPanelPartsDown, 0.0f};
    const InfoLinePlaces places = InfoLinePlacesFor(hasClass);
    m3_AminoAcidInfo_isEssential->SetLocalPosition(places.essentiality + down);
    m3_AminoAcidInfo_Codons->SetLocalPosition(places.codons + down);
    SetLabelText(m3_AminoAcidInfo_Polarity, polarity);
    SetLabelText(m3_AminoAcidInfo_Codons, GetMenuThreeCodonString(aa));

    const Language* language = gameTranslations ? gameTranslations->currentLanguage : nullptr;
    SetLabelText(m3_AminoAcidInfo_isEssential, EssentialityText(language, aa.isEssential));
    for (FeatureModule* feature : features_) feature->InformationPanelFilled(aa);

    StartRoutine(MoreInfoTransition(clickedButton));
    canClickMoreInfoButton = false;
}

Routine GameController::MoreInfoTransition(SceneObject& clickedButton) {
    canClickBackButton = false;
    canClickSettingsButton = false;
    isShowingAminoAcidInfo = true;

    co_await Transitions::ScaleLerp(clickedButton, 1.0f, 0.9f, 8.0f);
    clickedButton.SetLocalScale({1.0f, 1.0f, 1.0f});
    m3_AminoAcidInfo->SetActive(true);
    currentMoreInfoButton->SetActive(false);

    const SceneObject& tile = TileOf(clickedButton);
    const Vec2 startSize = tile.rectSize();
    const Vec3 startPosition = tile.position();
    const Color startColour = ImageColour(clickedButton, white);
    const float startAngle = tile.WorldRotation();
    const Vec2 endSize = m3_AminoAcidInfo->sizeDelta();
    const Vec3 endPosition = m3_AminoAcidInfo->position();

    StartRoutine(Transitions::ImageColorLerp(*m3_AminoAcidInfo, startColour, inactiveColor, kColourSpeed));
    StartRoutine(Transitions::RotateLerp(*m3_AminoAcidInfo, startAngle, 0.0f, kOpeningSpeed));
    StartRoutine(Transitions::FadeImageLerp(*m3_AminoAcidInfo_Image, 0.0f, 1.0f, kOpeningSpeed));
    for (SceneObject* label : {m3_AminoAcidInfo_Name, m3_AminoAcidInfo_3LetterCode, m3_AminoAcidInfo_isEssential,
                               m3_AminoAcidInfo_Score})
        StartRoutine(Transitions::FadeTextLerp(*label, 0.0f, 1.0f, kOpeningSpeed));
    // The history boxes take their colours from the tile's: fills to what the
    // history gave them, outlines to black (Box10's first outline to its fill).
    for (std::size_t i = 0; i < m3_ProgressBar_Boxes.size(); ++i) {
        SceneObject& box = *m3_ProgressBar_Boxes[i];
        const Color fill = ImageColour(box, backgroundColor);
        if (box.image()) StartRoutine(Transitions::ImageColorLerp(box, startColour, fill, kColourSpeed));
        const bool isBox10 = i == 0;
        if (isBox10 && box.outlineCount() >= 2) {
            StartRoutine(Transitions::OutlineColorLerp(*box.outline(0), startColour, fill, kColourSpeed));
            StartRoutine(Transitions::OutlineColorLerp(*box.outline(1), startColour, black, kColourSpeed));
        } else if (box.outlineCount() >= 1) {
            StartRoutine(Transitions::OutlineColorLerp(*box.outline(0), startColour, black, kColourSpeed));
        }
    }
    StartRoutine(AminoInfoBackContentsFade(false, kOpeningSpeed));

    // With reduced motion the panel stands at its own place and size at once
    // and fades in over the time it would take to grow there.
    const bool reduced = scheduler_.reducedMotion();
    const auto settle = [&] {
        m3_AminoAcidInfo->SetSizeDelta(endSize);
        m3_AminoAcidInfo->SetPosition(endPosition);
        m3_AminoAcidInfo_Panel->SetLocalScale({1.0f, 1.0f, 1.0f});
        m3_AminoAcidInfo->SetGroupAlpha(1.0f);
    };
    if (reduced) settle();
    float t = 0.0f;
    do {
        // Closed while still growing: the panel keeps its own layout for the next opening.
        if (!isShowingAminoAcidInfo) {
            settle();
            break;
        }
        t += platform_.clock.DeltaTime() * kOpeningSpeed;
        const float s = EaseInOut(t);
        if (reduced) {
            m3_AminoAcidInfo->SetGroupAlpha(s);
        } else {
            const PanelFrame frame = PanelFrameAt(startSize, startPosition, endSize, endPosition, s);
            m3_AminoAcidInfo->SetSizeDelta(frame.size);
            m3_AminoAcidInfo->SetPosition(frame.position);
            m3_AminoAcidInfo_Panel->SetLocalScale({frame.contentScale, frame.contentScale, 1.0f});
        }
        co_await NextFrame{};
    } while (t < 1.0f);

    canClickBackButton = true;
    canClickSettingsButton = true;
}

}  // namespace residue
