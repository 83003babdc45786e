#pragma once

#include <cstddef>
#include <string_view>

// Calls `visit` with each line of `text`, without its line feed.
template <class Visit> void forEachLine(std::string_view text, Visit visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        visit(text.substr(at, end - at));
        at = end + 1;
    }
}
