// messageBoxScript: the modal message box. The controller fills the class-wide fields and
// switches to the "MessageBox" screen; when the panel becomes active the box shows one OK
// button or two captioned buttons and grows with its message over two frames. A word wider
// than the box (a file's name) takes a smaller font rather than being split.
#pragma once

#include <array>
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/node.h"

namespace chessroom::platform {
class Text;
class LayoutElement;
}  // namespace chessroom::platform

namespace chessroom::ui {

enum MESSAGE_TYPE { OK = 0, CANCEL_YES = 1 };

class messageBoxScript : public platform::ComponentOf<messageBoxScript> {
  public:
    static constexpr const char* kTypeName = "messageBoxScript";

    static std::string msgText;
    static std::string msgConfirmCallback1;  // run on Cancel / OK / Back; "" = none
    static std::string msgConfirmCallback2;  // run on Yes; "" = none
    static MESSAGE_TYPE messageType;
    static std::array<std::string, 2> msgBtnsText;
    static void resetClassWideFields();

    platform::Handle<platform::Text> messageTextComp;
    platform::Handle<platform::LayoutElement> messageTextLayoutElementComp;
    platform::Handle<platform::Text> btnTextComp1, btnTextComp2;
    platform::NodeHandle btnObj1, btnObj2, okBtnObj;

    void awake() override;
    void onEnable() override;

  private:
    // The font shrinks from the one the box was built with until the longest word fits.
    void fitLongestWord();
    float builtFontSize_ = 0;
};

}  // namespace chessroom::ui
