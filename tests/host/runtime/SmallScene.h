#pragma once

// A small scene built in code for the input and script tests: a button that a
// cover can hide, a button that is not interactable, and a horizontal scroll
// area with a button on its content.

#include <vector>

#include "platform/Scene.h"

namespace residue::testing {

struct SmallScene {
    Scene scene;
    SceneObject* canvas = nullptr;
    SceneObject* play = nullptr;        // button at (0, 400), 400 x 200
    SceneObject* cover = nullptr;       // picture over `play`, inactive until a test shows it
    SceneObject* locked = nullptr;      // not interactable, at (0, 0)
    SceneObject* pager = nullptr;       // scroll area at (0, -800), 1000 x 400
    SceneObject* pages = nullptr;       // its content
    SceneObject* pageButton = nullptr;  // a button on the content
    SceneObject* title = nullptr;       // a label at the top
    SpriteId white = kNoSprite;
    int playClicks = 0;
    int lockedClicks = 0;
    int pageButtonClicks = 0;
    std::vector<char> dragEvents;       // 'b', 'd', 'e' in order
    Vec2 dragSum;                       // sum of the drag deltas

    SmallScene() {
        white = scene.AddSprite({"white", {100, 100}, "svg:icons/white.svg"});
        canvas = &scene.CreateObject("Canvas", nullptr);
        canvas->AddCanvas();
        canvas->SetSizeDelta({Scene::kReferenceWidth, Scene::kReferenceHeight});

        play = &Box("Play", canvas, {0, 400}, {400, 200});
        play->AddButton().AddListener([this] { ++playClicks; });

        locked = &Box("Locked", canvas, {0, 0}, {400, 200});
        Button& lockedButton = locked->AddButton();
        lockedButton.SetInteractable(false);
        lockedButton.AddListener([this] { ++lockedClicks; });

        pager = &Box("Pager", canvas, {0, -800}, {1000, 400});
        pages = &scene.CreateObject("Pages", pager);
        pages->SetSizeDelta({3000, 400});
        ScrollArea& area = pager->AddScrollArea();
        area.content = pages;
        area.onBeginDrag = [this](const DragEvent&) { dragEvents.push_back('b'); };
        area.onDrag = [this](const DragEvent& e) {
            dragEvents.push_back('d');
            dragSum = dragSum + e.delta;
        };
        area.onEndDrag = [this](const DragEvent&) { dragEvents.push_back('e'); };
        pageButton = &Box("PageButton", pages, {0, 0}, {300, 300});
        pageButton->AddButton().AddListener([this] { ++pageButtonClicks; });

        title = &scene.CreateObject("Title", canvas);
        title->SetAnchoredPosition({0, 1100});
        title->SetSizeDelta({1200, 200});
        TextLabel& label = title->AddText();
        label.SetText("Hello");
        label.SetColor({0, 0, 0, 1});

        // Created last, so drawn over the play button.
        cover = &Box("Cover", canvas, {0, 400}, {600, 400});
        cover->SetActive(false);
    }

    SceneObject& Box(const char* name, SceneObject* parent, Vec2 position, Vec2 size) {
        SceneObject& object = scene.CreateObject(name, parent);
        object.SetAnchoredPosition(position);
        object.SetSizeDelta(size);
        Image& image = object.AddImage();
        image.SetSprite(white);
        image.SetColor({1, 1, 1, 1});
        return object;
    }
};

}  // namespace residue::testing
