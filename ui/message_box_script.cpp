/*
 * Fills and sizes a modal message box from class-wide fields, which must be set before the node
 * becomes active because onEnable() reads them. awake() looks up the widgets and notes the font
 * size; onEnable() picks the buttons, then starts a routine that sets the text, fits the font and,
 * after the end of the frame, hands the text's height to its layout element.
 */
#include "ui/message_box_script.h"

#include <algorithm>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/text_fit.h"

namespace chessroom::ui {

std::string messageBoxScript::msgText;
std::string messageBoxScript::msgConfirmCallback1;
std::string messageBoxScript::msgConfirmCallback2;
MESSAGE_TYPE messageBoxScript::messageType = OK;
std::array<std::string, 2> messageBoxScript::msgBtnsText{"CANCEL", "YES"};

// Restores the same values as the definitions above, so a changed default must be changed in both
// places. The fields are static and would otherwise keep the last message's values.
void messageBoxScript::resetClassWideFields() {
    msgText.clear();
    msgConfirmCallback1.clear();
    msgConfirmCallback2.clear();
    messageType = OK;
    msgBtnsText = {"CANCEL", "YES"};
}

namespace {
// The smallest font a message takes to keep its words whole.
constexpr float kSmallestMessageFont = 16;
}  // namespace

void messageBoxScript::awake() {
    messageTextComp = node()->getHandle<platform::Text>();
    // Noted before any shrinking. Without a Text it stays 0, which makes fitLongestWord() return
    // at once.
    if (messageTextComp) builtFontSize_ = messageTextComp->fontSize;
    messageTextLayoutElementComp = node()->getHandle<platform::LayoutElement>();
    platform::Scene* s = node()->scene();
    auto nodeAt = [s](const char* path) {
        platform::Node* n = s->require(path);
        return n ? n->handle() : platform::NodeHandle();
    };
    btnObj1 = nodeAt("Canvas/AllParent/MessageBox/BG/Buttons/Btn1");
    btnObj2 = nodeAt("Canvas/AllParent/MessageBox/BG/Buttons/Btn2");
    okBtnObj = nodeAt("Canvas/AllParent/MessageBox/BG/Buttons/OkBtn");
    if (platform::Node* t = s->require("Canvas/AllParent/MessageBox/BG/Buttons/Btn1/Text"))
        btnTextComp1 = t->getHandle<platform::Text>();
    if (platform::Node* t = s->require("Canvas/AllParent/MessageBox/BG/Buttons/Btn2/Text"))
        btnTextComp2 = t->getHandle<platform::Text>();
}

void messageBoxScript::onEnable() {
    // Any type other than CANCEL_YES gets the single OK button.
    const bool twoButtons = messageType == CANCEL_YES;
    if (btnObj1) btnObj1->setActive(twoButtons);
    if (btnObj2) btnObj2->setActive(twoButtons);
    if (okBtnObj) okBtnObj->setActive(!twoButtons);
    if (twoButtons) {
        if (btnTextComp1) btnTextComp1->setText(msgBtnsText[0]);
        if (btnTextComp2) btnTextComp2->setText(msgBtnsText[1]);
    }
    // The height is read last, since it depends on both the new text and the font size chosen for
    // it.
    startRoutine(platform::Routine()
                     .then([this] {
                         if (messageTextComp) messageTextComp->setText(msgText);
                         fitLongestWord();
                     })
                     .waitEndOfFrame()
                     .then([this] {
                         if (messageTextComp && messageTextLayoutElementComp)
                             messageTextLayoutElementComp->preferredHeight =
                                 messageTextComp->preferredHeight();
                     }));
}

void messageBoxScript::fitLongestWord() {
    platform::Text* text = messageTextComp.get();
    if (!text || builtFontSize_ <= 0) return;
    // Starts again from the built size, so a message after a shrunken one gets its full font back.
    text->fontSize = builtFontSize_;
    const float width = textBoxWidth(*text);
    // Goes down a unit at a time and stops at 16 even if the word is still too wide; from 16.5 the
    // clamp gives 16, not 15.5. A width of 0 leaves the font alone.
    while (width > 0 && text->fontSize > kSmallestMessageFont && longestWordWidth(*text) > width)
        text->fontSize = std::max(kSmallestMessageFont, text->fontSize - 1);
}

}  // namespace chessroom::ui
