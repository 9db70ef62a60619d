// Where each form puts its pictures, buttons and texts on a 1280 × 720
// window: positions are percentages of the window, a scale factor f is
// 720/480·f on both axes (the height binds), and a background covers the
// window at 1280/800 on both axes.
#include "tests/services/FormsFixture.h"

#include "app/SenceBase.h"
#include "engine/core/Audio.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Label.h"
#include "engine/ui/Button.h"

#include <vector>

namespace {

// x and y are percentages of the window and f is the design scale factor. z is the expected local
// order and also picks the scale rule: at kBackgroundZ the cover scale applies and f is ignored.
struct Placed {
    const char* name;
    const char* image;
    float x, y, f;
    int z;
};

// The enabled state is the one right after the form opens, before anything is typed. Buttons carry
// no factor because they share 0.75.
struct PlacedButton {
    int tag;
    const char* image;
    float x, y;
    bool enabled;
};

struct PlacedText {
    const char* text;  // the text, or the key of its text resource
    bool resource;
    float fontSize, x, y;
    lark::Size box;
    lark::Vec2 anchor;
};

// Holds the form by reference, which stays valid because the form cases are globals.
struct FormLayout {
    const FormCase& form;
    std::vector<Placed> sprites;
    std::vector<PlacedButton> buttons;
    std::vector<PlacedText> labels;
};

constexpr float kDesignScale = 1.5f, kCoverScale = 1.6f;
constexpr int kBackgroundZ = -1;

class FormsLayoutTest : public FormsFixture {
protected:
    // One percent is 12.8 pixels across and 7.2 up, so (35, 10) is expected at (448, 72). A failed
    // ASSERT here leaves only this helper, not the test, so callers check for null again before
    // they use the node.
    void expectAt(const lark::Node* node, float x, float y, float scale)
    {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPosition().x, 12.8f * x, 0.01f);
        EXPECT_NEAR(node->getPosition().y, 7.2f * y, 0.01f);
        EXPECT_NEAR(node->getScaleX(), scale, 1e-4f);
        EXPECT_NEAR(node->getScaleY(), scale, 1e-4f);
    }
    // Takes only labels that hang directly on the screen's root node, so the same text inside a
    // dialog or a button does not match. Null when there is none.
    lark::Label* labelWith(const std::string& text)
    {
        for (lark::Label* label : harness.findAll<lark::Label>())
            if (label->getString() == text && label->getParent() == harness.find<SenceBase>()) return label;
        return nullptr;
    }
};

TEST_F(FormsLayoutTest, EachFormPlacesItsElementsAndStopsTheMenuMusic)
{
    const lark::Vec2 centre{0.5f, 0.5f}, leftEdge{0, 0.5f};
    // The three forms with a text box start with commit disabled, as nothing has been typed or
    // changed yet. The deletion has no text to wait for, so its commit starts enabled.
    const FormLayout layouts[] = {
        {kFeedback,
         {{"background", "comment_bg.png", 50, 50, 1, -1},
          {"back", "btn_fallback4.png", 93, 90, 1, 0},
          {"form.title", "comment_title.png", 50, 72, 0.5f, 0}},
         {{1, "comment_btn_commit.png", 35, 10, false}, {2, "comment_btn_cancel.png", 65, 10, true}},
         {{"ID:1712345678", false, 36, 1, 96, {}, leftEdge}}},
        {kReport,
         {{"background", "comment_bg.png", 50, 50, 1, -1}, {"form.title", "c_jubao_title.png", 50, 72, 0.5f, 0}},
         {{1, "c_jubao_btn_commit.png", 35, 10, false}, {2, "comment_btn_cancel.png", 65, 10, true}},
         {{"ID:1712345678", false, 36, 1, 3, {}, leftEdge}}},
        {kUpdate,
         {{"background", "comment_update_bg.png", 50, 50, 1, -1},
          {"form.title", "comment_update_title.png", 50, 87, 0.5f, 0}},
         {{1, "comment_update_btn_ok.png", 35, 10, false}, {2, "comment_btn_cancel.png", 65, 10, true}},
         {{"update_acount_content", true, 44, 50, 59.5f, {1200, 400}, centre}}},
        {kDeletion,
         {{"background", "del_account_bg.png", 50, 50, 1, -1},
          {"form.title", "del_account_title.png", 50, 72, 0.5f, 0}},
         {{1, "del_account_btn_ok.png", 35, 10, true}, {2, "comment_btn_back.png", 65, 10, true}},
         {{"del_acount_content", true, 54, 50, 40, {1200, 400}, centre}}},
    };
    for (const FormLayout& layout : layouts) {
        SCOPED_TRACE(layout.form.screen);
        launch();
        open(layout.form);
        EXPECT_FALSE(harness.engine().audio().isBackgroundMusicPlaying());
        for (const Placed& p : layout.sprites) {
            SCOPED_TRACE(p.image);
            auto* sprite = dynamic_cast<lark::Sprite*>(harness.findByName(p.name));
            // A title with f 0.5 is expected at 1.5 · 0.5 = 0.75, a background at 1.6.
            expectAt(sprite, p.x, p.y, p.z == kBackgroundZ ? kCoverScale : kDesignScale * p.f);
            if (sprite) {
                EXPECT_EQ(sprite->getLocalZOrder(), p.z);
                ASSERT_NE(sprite->getTexture(), nullptr);
                EXPECT_EQ(sprite->getTexture()->key(), p.image);
            }
        }
        for (const PlacedButton& b : layout.buttons) {
            SCOPED_TRACE(b.image);
            auto* button = dynamic_cast<lark::ui::Button*>(harness.findByTag(b.tag));
            // 1.5 · 0.75 = 1.125 on both axes.
            expectAt(button, b.x, b.y, kDesignScale * 0.75f);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getNormalImage(), b.image);
            EXPECT_EQ(button->isEnabled(), b.enabled);
        }
        for (const PlacedText& t : layout.labels) {
            // A missing resource key gives an empty string, which the next check stops; otherwise
            // the search would go on for a label without text.
            const std::string text = t.resource ? harness.engine().config().getString(t.text, "") : t.text;
            ASSERT_FALSE(text.empty()) << t.text;
            lark::Label* label = labelWith(text);
            expectAt(label, t.x, t.y, kDesignScale * 0.5f);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getSystemFontSize(), t.fontSize);
            EXPECT_EQ(label->getDimensions().width, t.box.width);
            EXPECT_EQ(label->getDimensions().height, t.box.height);
            EXPECT_EQ(label->getAnchorPoint().x, t.anchor.x);
            EXPECT_EQ(label->getAnchorPoint().y, t.anchor.y);
        }
        if (layout.form.hasText) {
            lark::ui::EditBox* box = textBox();
            expectAt(box, 50, layout.form.boxY, kDesignScale);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getMaxLength(), 500);
            EXPECT_EQ(box->getFontName(), "Marker Felt");
            EXPECT_EQ(box->getFontSize(), 30);
            EXPECT_TRUE(box->getFontColor() == lark::Color3B::black());
            EXPECT_EQ(box->getInputMode(), lark::ui::EditBox::InputMode::ANY);
            EXPECT_EQ(box->getPlaceholderFontSize(), 30);
            EXPECT_EQ(box->getPlaceHolder(), harness.engine().config().getString("please_input"));
            // Two empty strings would pass the comparison above, so the placeholder must also have
            // text.
            EXPECT_FALSE(box->getPlaceHolder().empty());
        }
        // The loop reuses one harness, so the app is stopped before the next launch.
        harness.stop();
    }
}

TEST_F(FormsLayoutTest, TheDialogIsAContainerOverTheWindowWhoseDimmerCoversIt)
{
    for (const FormCase& form : kAllForms) {
        SCOPED_TRACE(form.screen);
        launch();
        open(form);
        // The dialog exists from the moment the form opens and is merely hidden, so its layout can
        // be checked without a post.
        lark::Sprite* picture = dialogPanel("result.dialog");
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->getTexture(), nullptr);
        EXPECT_EQ(picture->getTexture()->key(), form.dialogPicture);
        lark::Node* dialog = picture->getParent();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->getParent(), harness.find<SenceBase>());
        EXPECT_EQ(dialog->getLocalZOrder(), 5);
        // The window in design pixels: 1280 × 720 at 1.5.
        EXPECT_FLOAT_EQ(dialog->getContentSize().width, 1280 / kDesignScale);
        EXPECT_FLOAT_EQ(dialog->getContentSize().height, 480);
        EXPECT_EQ(dialog->getAnchorPoint().x, 0.5f);
        EXPECT_EQ(dialog->getAnchorPoint().y, 0.5f);
        // The container carries the 1.5 scale, so its children are placed in design pixels, not in
        // window percentages.
        expectAt(dialog, 50, 50, kDesignScale);

        auto* dim = dynamic_cast<lark::Sprite*>(dialog->getChildByName("result.dim"));
        ASSERT_NE(dim, nullptr);
        ASSERT_NE(dim->getTexture(), nullptr);
        EXPECT_EQ(dim->getTexture()->key(), "resultbg.png");
        // Child scales multiply with the container's. The dimmer's 1.6 / 1.5 comes to 1.6 on the
        // window, the same as a background, and the panel's 0.9 comes to 1.35. The panel's centre
        // is at 480 · 0.42 = 201.6, a little below the middle at 240.
        const struct {
            lark::Node* node;
            float x, y, scale;
        } inside[] = {
            {dim, 1280 / kDesignScale / 2, 240, kCoverScale / kDesignScale},
            {picture, 1280 / kDesignScale / 2, 480 * 0.42f, 0.9f},
        };
        for (const auto& n : inside) {
            ASSERT_NE(n.node, nullptr);
            EXPECT_EQ(n.node->getParent(), dialog);
            EXPECT_NEAR(n.node->getPosition().x, n.x, 1e-3f);
            EXPECT_NEAR(n.node->getPosition().y, n.y, 1e-3f);
            EXPECT_FLOAT_EQ(n.node->getScaleX(), n.scale);
            EXPECT_FLOAT_EQ(n.node->getScaleY(), n.scale);
        }
        // The back button stands centred on the panel's lower part, inside it.
        lark::Node* back = harness.findByTag(3);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getParent(), dialog);
        // Both boxes are in the dialog's coordinates, since panel and button share that parent,
        // and can be compared directly. The margin of 10 is in design pixels, 15 on the window.
        const lark::Rect panel = picture->getBoundingBox(), button = back->getBoundingBox();
        EXPECT_NEAR(back->getPosition().x, panel.minX() + panel.size.width / 2, 1e-3f);
        EXPECT_GE(button.minX(), panel.minX() + 10);
        EXPECT_LE(button.maxX(), panel.maxX() - 10);
        EXPECT_GE(button.minY(), panel.minY() + 10);
        EXPECT_LT(button.maxY(), panel.minY() + panel.size.height / 2);
        harness.stop();
    }
}

}  // namespace
