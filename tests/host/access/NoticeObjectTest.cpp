// The notice that announcements are read from: its name is the last
// announcement, and its attributes tell a screen reader how urgently to
// read it and that it is read whole.

#include "host/access/AtkObjects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace residue::testing {
namespace {

// A model with no nodes: the notice asks it only for its parent and locale.
class EmptyModel : public AtkModel {
public:
    const AccessibleNode* Node(std::uint64_t) const override { return nullptr; }
    AtkObject* ParentOf(std::uint64_t) override { return nullptr; }
    int IndexOf(std::uint64_t) const override { return -1; }
    int ChildCount(std::uint64_t) const override { return 0; }
    AtkObject* ChildOf(std::uint64_t, int) override { return nullptr; }
    ScreenRect Extents(const AccessibleNode&, AtkCoordType) const override { return {}; }
    ScreenRect WindowExtents(AtkCoordType) const override { return {}; }
    const std::string& Locale() const override { return locale_; }
    void QueuePress(std::uint64_t) override {}
    void QueueFocus(std::uint64_t) override {}

private:
    std::string locale_ = "en";
};

std::map<std::string, std::string> AttributesOf(AtkObject* object) {
    std::map<std::string, std::string> found;
    AtkAttributeSet* attributes = atk_object_get_attributes(object);
    for (GSList* it = attributes; it; it = it->next) {
        const auto* attribute = static_cast<const AtkAttribute*>(it->data);
        found[attribute->name] = attribute->value;
    }
    atk_attribute_set_free(attributes);
    return found;
}

TEST(NoticeObject, IsNamedByTheAnnouncementAndLiveAsItAsks) {
    struct Case {
        Announcement announcement;
        const char* live;
    };
    const Case cases[] = {
        {{"Right!", Announcement::Urgency::Polite}, "polite"},
        {{"No amino acids selected", Announcement::Urgency::Assertive}, "assertive"},
        {{"Wrong", Announcement::Urgency::Polite}, "polite"},
    };
    EmptyModel model;
    AtkObject* notice = NewNoticeObject(model);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(AttributesOf(notice).at("live"), "polite") << "before any announcement";
    for (const Case& c : cases) {
        SetNotice(notice, c.announcement);
        EXPECT_STREQ(atk_object_get_name(notice), c.announcement.text.c_str());
        const std::map<std::string, std::string> expected{{"live", c.live}, {"container-live", c.live}, {"atomic", "true"}};
        EXPECT_EQ(AttributesOf(notice), expected) << c.announcement.text;
    }
    DetachObject(notice);
    g_object_unref(notice);
}

}  // namespace
}  // namespace residue::testing
