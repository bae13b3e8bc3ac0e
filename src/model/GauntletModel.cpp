#include "src/model/GauntletModel.h"

#include <algorithm>
#include <cctype>
#include <charconv>

int GauntletModel::GetAreaIndex(std::string_view stageID) {
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    auto first = std::find_if(stageID.begin(), stageID.end(), isDigit);
    auto last = std::find_if_not(first, stageID.end(), isDigit);
    int area = -1;
    if (first == last || std::from_chars(&*first, &*first + (last - first), area).ec != std::errc()) return -1;
    return area;
}
