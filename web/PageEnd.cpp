/*
 * Tells the page's script that the game ended, or failed with this message's bytes.
 */
#include "web/PageEnd.h"

#include "web/PageInterface.h"

namespace web {

void PageEnd::played()
{
    page_gameEnded();
}

void PageEnd::failed(std::string_view message)
{
    page_gameFailed(message.data(), static_cast<int>(message.size()));
}

} // namespace web
