#include "host/runtime/PointerInput.h"

namespace residue {

namespace {
float DistanceSquared(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
}  // namespace

void PointerInput::Down(Vec2 point) {
    if (down_) return;
    if (onPress_) onPress_();
    const HitResult hit = scene_->HitTest(point);
    down_ = true;
    moved_ = false;
    dragging_ = false;
    downPoint_ = point;
    lastPoint_ = point;
    pressed_ = hit.button;
    scrollArea_ = hit.scrollArea;
}

void PointerInput::Move(Vec2 point) {
    if (!down_) return;
    if (!moved_ && DistanceSquared(point, downPoint_) > dragThreshold_ * dragThreshold_) {
        // Far enough to be a drag, not a tap: the pressed button is given up.
        moved_ = true;
        pressed_ = nullptr;
        if (scrollArea_ && scrollArea_->scrollArea()) {
            ScrollArea& area = *scrollArea_->scrollArea();
            dragging_ = true;
            // The drag starts where the finger went down, so the content follows it
            // exactly: listeners hear a first drag event before anything has moved.
            area.BeginDrag({downPoint_, {}});
            area.Drag({downPoint_, {}});
            lastPoint_ = downPoint_;
        }
    }
    if (dragging_ && !(point == lastPoint_)) scrollArea_->scrollArea()->Drag({point, point - lastPoint_});
    lastPoint_ = point;
}

void PointerInput::Up(Vec2 point) {
    if (!down_) return;
    Move(point);
    if (dragging_) {
        scrollArea_->scrollArea()->EndDrag({point, {}});
    } else if (pressed_ && !moved_ && scene_->HitTest(point).button == pressed_) {
        scene_->Click(*pressed_);
    }
    down_ = false;
    moved_ = false;
    dragging_ = false;
    pressed_ = nullptr;
    scrollArea_ = nullptr;
}

void PointerInput::Cancel() {
    if (!down_) return;
    if (dragging_) scrollArea_->scrollArea()->EndDrag({lastPoint_, {}});
    down_ = false;
    moved_ = false;
    dragging_ = false;
    pressed_ = nullptr;
    scrollArea_ = nullptr;
}

}  // namespace residue
