#pragma once
#include <string>

/// A plain named icon; no forge rule reads it.
struct Item {
    std::string persianName = "آیتم";
    std::string icon;
};
