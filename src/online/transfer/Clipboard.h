#pragma once
#include <string>
#include <string_view>

/// The system clipboard's text. Without a window system (headless) there is none: the
/// setter reports false and the getter gives empty text.
class Clipboard {
public:
    static bool SetText(std::string_view text);
    static std::string GetText();
};
