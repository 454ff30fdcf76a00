// A long text shown a page at a time where its box is too short for it: a phone's narrow
// column turns the rules into more lines than a screen holds, and a player turns pages rather
// than reading letters too small to read.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math_types.h"
#include "platform/node.h"

namespace chessroom::platform {
class Text;
}

namespace chessroom::ui {

// On a wrapped Text. The whole text shows where it fits the box at a font size from `largest`
// down to `smallest`; else it flows into pages at `smallest`, a paragraph that does not fit the
// rest of a page going on to the next between its words, the box's foot giving `footHeight`
// units to the page arrows `previous` and `next` (shown while there is a page that way) and
// the `counter` ("2 / 3"). Refits when the box changes; setSource() starts again from the
// first page.
class pagedText : public platform::ComponentOf<pagedText> {
  public:
    static constexpr const char* kTypeName = "pagedText";
    float largest = 21;
    float smallest = 17;
    float footHeight = 64;
    platform::NodeHandle previous, next;
    platform::Handle<platform::Text> counter;

    void setSource(std::string text);
    void update() override;
    void describe(platform::NameRegistry& registry) override;
    void nextPage();
    void previousPage();
    int pageCount() const { return static_cast<int>(pages_.size()); }

  private:
    void paginate(platform::Text& text, platform::Vec2 box);
    void show();
    std::string source_;
    std::vector<std::string> pages_;
    int page_ = 0;
    platform::Vec2 fittedBox_{-1, -1};
};

}  // namespace chessroom::ui
