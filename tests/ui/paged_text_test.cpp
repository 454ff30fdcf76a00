// A long text in a short box turns pages: every word shows on exactly one page, in order,
// each page fits the box above the arrows, and the arrows show only where there is a page
// that way; a text that fits shows whole with no arrows.
#include "ui/paged_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/widgets.h"
#include "widget_fixture.h"

namespace chessroom::testing {
namespace {

using platform::Node;

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class PagedTextTest : public WidgetFixture {
  protected:
    // A box of `height` units, 300 wide, holding the text, its arrows and its counter.
    void build(float height) {
        Node* box = uiNode("Box", {0, 0});
        box->get<platform::RectTransform>()->sizeDelta = {300, height};
        Node* n = uiNode("Text", {0, 0}, box);
        auto* rect = n->get<platform::RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        text = n->add<platform::Text>();
        text->wordWrap = true;
        paged = n->add<ui::pagedText>();
        paged->previous = uiNode("Previous", {0, 0}, box)->handle();
        paged->next = uiNode("Next", {0, 0}, box)->handle();
        paged->counter =
            uiNode("Counter", {0, 0}, box)->add<platform::Text>()->handleAs<platform::Text>();
        paged->setSource(source);
        frames(1);
    }
    bool shown(const char* name) { return scene().find("Box/" + std::string(name))->activeSelf(); }
    float heightOf(const std::string& page) {
        return rt.textMeasurer().measureInFont(text->font, page, paged->smallest, 300, true).y;
    }

    std::string source =
        "Castling: the king moves two squares towards one of its rooks and that rook jumps to "
        "the square the king crossed.\n\nEn passant: a pawn that has just moved two squares "
        "can be taken by an enemy pawn beside it as if it had moved one.\n\nPromotion: a pawn "
        "that reaches the far rank becomes a queen, a rook, a bishop or a knight, as its "
        "player chooses, whatever pieces are already on the board.";
    platform::Text* text = nullptr;
    ui::pagedText* paged = nullptr;
};

TEST_F(PagedTextTest, AShortBoxTurnsPagesThatEachFitAndTogetherHoldEveryWordInOrder) {
    // Four lines a page above the arrows.
    const ui::pagedText defaults;
    const float line = rt.textMeasurer().measure("W", defaults.smallest, 300, true).y;
    const float height = defaults.footHeight + 4 * line;
    build(height);
    ASSERT_GT(paged->pageCount(), 1);
    std::vector<std::string> seen;
    for (int page = 0; page < paged->pageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_LE(heightOf(text->text()), height - paged->footHeight + 0.01f);
        EXPECT_EQ(shown("Previous"), page > 0);
        EXPECT_EQ(shown("Next"), page + 1 < paged->pageCount());
        EXPECT_EQ(paged->counter->text(),
                  std::to_string(page + 1) + " / " + std::to_string(paged->pageCount()));
        for (const std::string& w : words(text->text())) seen.push_back(w);
        paged->nextPage();
    }
    EXPECT_EQ(seen, words(source));
    // Past the last page it stays there; back goes one page at a time.
    paged->nextPage();
    EXPECT_FALSE(shown("Next"));
    paged->previousPage();
    EXPECT_TRUE(shown("Next"));
}

TEST_F(PagedTextTest, ATextThatFitsShowsWholeWithoutArrowsOrCounter) {
    build(2000);
    EXPECT_EQ(paged->pageCount(), 1);
    EXPECT_EQ(text->text(), source);
    EXPECT_EQ(text->fontSize, paged->largest);
    EXPECT_FALSE(shown("Previous"));
    EXPECT_FALSE(shown("Next"));
    EXPECT_FALSE(shown("Counter"));
}

}  // namespace
}  // namespace chessroom::testing
