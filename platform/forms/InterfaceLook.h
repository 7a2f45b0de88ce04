// The look of everything the platform shows around the documents: the menu
// bar and its menus, the message boxes, the forms' controls that have no
// font of their own, the platform's and Qt's dialogs. One large face (20
// points unless the program sets another size) and one palette in which
// every text stands at 7:1 or more against its background. The documents'
// fonts and colours and the frame's own colour are not touched.
#pragma once

#include <QFont>
#include <QPalette>
#include <string>

namespace platform {

constexpr int kDefaultInterfaceFontSize = 20;

// The face (code page 932) and size in points; applied to the application
// at once when it exists, else as its platform hooks are installed.
void SetInterfaceFont(const std::string& face, int points);
void SetInterfaceFontSize(int points);
int InterfaceFontSize();

// The font and palette themselves, for a window that takes them on its own
// (an input method's candidate list).
QFont InterfaceFont();
QPalette InterfacePalette();

// Gives the application the interface font and palette.
void ApplyInterfaceLook();

}  // namespace platform
