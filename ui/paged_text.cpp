/*
 * Splits a long text into pages that fit the parent's box and shows one of them. update() watches
 * the box's size and, when it changes, has paginate() rebuild the pages and show() put the current
 * one on screen. The page operations only move the index and call show(), so they never measure
 * text.
 */
#include "ui/paged_text.h"

#include <cmath>

#include "platform/backend.h"
#include "platform/rect_transform.h"
#include "platform/registry.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace chessroom::ui {

using platform::Node;
using platform::Vec2;

namespace {

// The text's paragraphs, blank lines between them.
std::vector<std::string> paragraphsOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The test is <= so that an empty text still gives one empty paragraph, and a text ending in a
    // blank line gives an empty last one.
    while (start <= text.size()) {
        const std::size_t end = text.find("\n\n", start);
        out.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return out;
}

// Splits at spaces only: a run of spaces gives no empty words, and a single line break stays
// inside its word.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

void pagedText::setSource(std::string text) {
    source_ = std::move(text);
    page_ = 0;
    // No rounded box size equals -1, so the next update() refits; until then the old pages remain.
    fittedBox_ = {-1, -1};
}

void pagedText::describe(platform::NameRegistry& registry) {
    registry.op("nextPage", [this] { nextPage(); });
    registry.op("previousPage", [this] { previousPage(); });
}

void pagedText::nextPage() {
    if (page_ + 1 < pageCount()) ++page_;
    show();
}

void pagedText::previousPage() {
    if (page_ > 0) --page_;
    show();
}

void pagedText::update() {
    auto* text = node()->get<platform::Text>();
    const Node* parent = node()->parent();
    const auto* box = parent ? parent->get<platform::RectTransform>() : nullptr;
    if (!text || !box || !runtime()) return;
    const Vec2 unit = platform::canvasUnitOf(*parent);
    // Written as a negated comparison so that NaN is turned away as well as zero, before the
    // divisions below.
    if (!(unit.x > 0) || !(unit.y > 0)) return;
    const platform::Rect r = box->screenRect();
    // Rounded to whole units so that tiny changes do not cause a refit: 399.7 and 400.2 both give
    // 400.
    const Vec2 size{std::round(r.width / unit.x), std::round(r.height / unit.y)};
    if (size.x == fittedBox_.x && size.y == fittedBox_.y) return;
    fittedBox_ = size;
    // With no source set, the widget's own text becomes the source. This must come before show(),
    // which overwrites that text with a single page.
    if (source_.empty()) source_ = text->text();
    paginate(*text, size);
    // A roomier box can leave fewer pages: index 3 becomes 1 when only two remain.
    page_ = std::min(page_, pageCount() - 1);
    show();
}

void pagedText::paginate(platform::Text& text, Vec2 box) {
    platform::TextMeasurer& measurer = runtime()->textMeasurer();
    const auto height = [&](const std::string& s, float size) {
        return measurer.measureInFont(text.font, s, size, box.x, true).y;
    };
    pages_.clear();
    // The largest face in which the whole text fits: one page, no arrows.
    for (float size = largest; size >= smallest; size -= 1)
        if (height(source_, size) <= box.y) {
            text.fontSize = size;
            pages_.push_back(source_);
            return;
        }
    text.fontSize = smallest;
    // With a box 500 high and a foot of 64, a page may be 436 high.
    const float room = box.y - footHeight;
    std::string page;
    // Adds `piece` to the page under way, joined by `gap`, or starts the next page with it.
    const auto add = [&](const std::string& piece, const char* gap) {
        const std::string joined = page.empty() ? piece : page + gap + piece;
        if (page.empty() || height(joined, smallest) <= room) {
            page = joined;
            return;
        }
        pages_.push_back(page);
        page = piece;
    };
    for (const std::string& paragraph : paragraphsOf(source_)) {
        const std::string joined = page.empty() ? paragraph : page + "\n\n" + paragraph;
        // Tries the paragraph whole first. On failure the page is left as it was and the words are
        // added one by one below.
        if (height(joined, smallest) <= room) {
            page = joined;
            continue;
        }
        // The rest of the page takes what it can of the paragraph, cut between its words,
        // and the next page goes on from there.
        bool first = true;
        for (const std::string& word : wordsOf(paragraph)) {
            // Only the paragraph's first word is set off by a blank line. If the room ends after
            // "two" in "one two three", that page is stored and the next begins with "three", to
            // which the following paragraph may be joined.
            add(word, first ? "\n\n" : " ");
            first = false;
        }
    }
    // add() stores a page only when the next one starts, so the last is stored here.
    if (!page.empty()) pages_.push_back(page);
}

void pagedText::show() {
    auto* text = node()->get<platform::Text>();
    auto* rect = node()->get<platform::RectTransform>();
    // Page turns made before the first fit end here, as there are no pages yet.
    if (!text || !rect || pages_.empty()) return;
    const bool paged = pageCount() > 1;
    text->setText(pages_[static_cast<std::size_t>(page_)]);
    // The page keeps clear of the arrows at the box's foot.
    rect->setOffsets({0, paged ? footHeight : 0}, {0, 0});
    // On the first of three pages only the next arrow shows and the counter reads "1 / 3"; a
    // single page hides both arrows and the counter.
    if (Node* n = previous.get()) n->setActive(paged && page_ > 0);
    if (Node* n = next.get()) n->setActive(paged && page_ + 1 < pageCount());
    if (platform::Text* c = counter.get()) {
        c->node()->setActive(paged);
        c->setText(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
    }
}

}  // namespace chessroom::ui
