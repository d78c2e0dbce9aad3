#pragma once

#include "logic/GameEnd.h"

namespace web {

// Tells the page that the game has ended: the page takes the scene away and says so, or shows the error instead.
class PageEnd final : public logic::GameEnd {
public:
    void played() override;
    void failed(std::string_view message) override;
};

} // namespace web
