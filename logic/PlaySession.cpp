/*
 * Turns the host's pointer, key and assistive-technology events into clicks on the game, and
 * answers through PlayOutput with repaint areas, the cursor, tooltips, focus moves and spoken
 * texts. Most events return at once when the game has ended, and otherwise run their work inside
 * m_game.guarded. The private helpers share the hovered element, whether a pointer rests over the
 * scene, the last cursor shown and the ring flag. Focus moves gather ring areas into one damage
 * region, which is sent once per event. start must run before any click, because click reads the
 * announcer that start makes.
 */
#include "logic/PlaySession.h"

#include "logic/PlayOutput.h"
#include "scene/CopyScale.h"
#include "scene/HitTest.h"
#include "scene/PointerRules.h"

#include <utility>

namespace logic {

// m_game is declared before m_drawing, so the drawing is built from a scene that already exists;
// the shown size starts at the design size.
PlaySession::PlaySession(scene::Scene scene, std::unique_ptr<RandomSource> random, std::unique_ptr<Clock> clock,
                         const scene::PictureSizes& pictures, PlayOutput& output)
    : m_output(output),
      m_game(std::move(scene), std::move(random), std::move(clock), output),
      m_drawing(m_game.scene(), pictures),
      m_shown(m_game.scene().clientSize())
{
}

void PlaySession::start()
{
    m_output.showTitle(m_game.scene().form().caption);
    m_game.start();
    // The announcer and the keyboard focus are built after the load event, from the scene as that
    // event left it; Left and Right later move along the game's numbers in this order.
    m_game.guarded([this] {
        m_announcer.emplace(m_game.scene());
        const std::span<const scene::ElementId> numbers = m_game.numbers();
        m_focus = scene::KeyboardFocus(m_game.clickable(), {numbers.begin(), numbers.end()});
    });
}

void PlaySession::setScreenRatio(double devicePixelRatio)
{
    m_screenRatio = devicePixelRatio;
}

void PlaySession::setShownSize(scene::PixelSize size)
{
    m_shown = size;
}

std::optional<scene::ElementId> PlaySession::elementAt(scene::PixelPoint pixel) const
{
    // What lies beyond what is shown is out of the player's sight and reach: a button held down sends presses and
    // releases from anywhere on the screen.
    if (!scene::PixelRect{0, 0, m_shown.width, m_shown.height}.contains(pixel)) {
        return std::nullopt;
    }
    return scene::hitTest(m_game.scene(), pixel);
}

void PlaySession::press(scene::PixelPoint pixel)
{
    if (m_game.ended()) {
        return;
    }
    m_game.guarded([this, pixel] {
        // A press sends the tooltip away; the pointer or a finger in use again takes the focus ring away.
        m_output.pointToolTip({}, {});
        // Hiding the ring repaints the ring's area only if it was shown.
        showRing(false);
        m_gesture.press(elementAt(pixel));
    });
}

void PlaySession::release(scene::PixelPoint pixel)
{
    if (m_game.ended()) {
        return;
    }
    m_game.guarded([this, pixel] {
        const std::optional<scene::ElementId> hit = elementAt(pixel);
        // The gesture compares this release with the press it recorded; no result means no click,
        // so nothing else changes.
        const std::optional<scene::ElementId> clicked = m_gesture.release(hit);
        if (!clicked.has_value()) {
            return;
        }
        click(*clicked);
        // A click may end the game, and then no cursor or tooltip is sent.
        if (!m_game.ended()) {
            // What the click changed under the pointer: its cursor, and its tooltip anew.
            m_pointerOver = true;
            // tipAnew forces a fresh tooltip even over the same element, since the click may have
            // changed its text.
            point(hit, true);
        }
    });
}

void PlaySession::cancel()
{
    // The gesture is abandoned even after the end; leave then returns early in that case.
    m_gesture.cancel();
    leave();
}

void PlaySession::move(scene::PixelPoint pixel)
{
    if (m_game.ended()) {
        return;
    }
    m_game.guarded([this, pixel] {
        m_pointerOver = true;
        point(elementAt(pixel), false);
    });
}

void PlaySession::leave()
{
    if (m_game.ended()) {
        return;
    }
    m_pointerOver = false;
    // With no element remembered, the next move over any element shows its tooltip again.
    m_hovered.reset();
    m_output.pointToolTip({}, {});
}

bool PlaySession::key(Key key)
{
    if (m_game.ended() || key == Key::Other) {
        return false;
    }
    m_game.guarded([this, key] {
        // Any key with a meaning shows the ring; from is read first so that the old ring's area
        // can be repainted.
        showRing(true);
        const std::optional<scene::ElementId> from = m_focus.current();
        scene::PixelRegion damage;
        switch (key) {
        case Key::Tab:
        case Key::BackTab:
            moveFocus(m_focus.step(m_game.scene(), key == Key::BackTab), from, damage);
            break;
        case Key::Left:
        case Key::Right:
            // Left steps back by one along the numbers, Right forward by one.
            moveFocus(m_focus.along(m_game.scene(), key == Key::Left ? -1 : 1), from, damage);
            break;
        case Key::Enter:
        case Key::Space:
            if (from.has_value()) {
                click(*from);
                // A key click may change the cursor of the element under a resting pointer, so it
                // is recomputed; its tooltip stays.
                if (!m_game.ended() && m_pointerOver) {
                    showCursorOver(m_hovered);
                }
            }
            break;
        case Key::Other:
            break;
        }
        // One repaint covers both the old and the new ring.
        if (!damage.empty()) {
            m_output.damage(damage);
        }
    });
    return true;
}

void PlaySession::focusOn(scene::ElementId element)
{
    if (m_game.ended()) {
        return;
    }
    m_game.guarded([this, element] {
        // The platform moved its own focus: the session's follows it, and so does the ring.
        const std::optional<scene::ElementId> from = m_focus.current();
        // When the platform's move is refused, nothing happens; when the ring is hidden the focus
        // still moves but nothing needs repainting. The platform is not told, since the move came
        // from it.
        if (!m_focus.moveTo(m_game.scene(), element) || !m_ringShown) {
            return;
        }
        scene::PixelRegion damage(m_drawing.ringReach(element));
        if (from.has_value()) {
            damage.add(m_drawing.ringReach(*from));
        }
        m_output.damage(damage);
    });
}

void PlaySession::activate(scene::ElementId element)
{
    if (m_game.ended()) {
        return;
    }
    // Same click path as the pointer's, but the cursor and tooltip are left as they are.
    m_game.guarded([this, element] { click(element); });
}

void PlaySession::close()
{
    m_game.close();
}

void PlaySession::fail(std::string_view message)
{
    m_game.fail(message);
}

void PlaySession::click(scene::ElementId element)
{
    // Handled tells whether the click did nothing, answered, or began a new round.
    const Handled handled = m_game.click(element);
    if (m_game.ended()) {
        return;
    }
    // The areas of the elements this click changed.
    scene::PixelRegion damage = m_drawing.damage(m_game.takeChanged());
    if (handled != Handled::Nothing) {
        // The buttons' states follow the elements', and the focus goes where the next action is.
        m_output.updateButtons();
        const std::optional<scene::ElementId> from = m_focus.current();
        moveFocus(m_focus.toFirst(m_game.scene()), from, damage);
    }
    if (!damage.empty()) {
        m_output.damage(damage);
    }
    // The announcement follows the repaint request, so it speaks the new state.
    if (handled == Handled::NewRound) {
        m_output.announce(m_announcer->afterRound());
    } else if (handled == Handled::Answer) {
        m_output.announce(m_announcer->afterAnswer());
    }
}

void PlaySession::moveFocus(bool moved, std::optional<scene::ElementId> from, scene::PixelRegion& damage)
{
    // A focus that did not move sends nothing to the output.
    if (!moved) {
        return;
    }
    // Ring areas are repainted only while the ring is drawn; the output is told the new focus
    // either way, which may be none.
    if (m_ringShown) {
        if (from.has_value()) {
            damage.add(m_drawing.ringReach(*from));
        }
        if (m_focus.current().has_value()) {
            damage.add(m_drawing.ringReach(*m_focus.current()));
        }
    }
    m_output.moveFocus(m_focus.current());
}

void PlaySession::showRing(bool shown)
{
    // No change of state needs no repaint.
    if (m_ringShown == shown) {
        return;
    }
    m_ringShown = shown;
    if (m_focus.current().has_value()) {
        m_output.damage(scene::PixelRegion(m_drawing.ringReach(*m_focus.current())));
    }
}

void PlaySession::point(std::optional<scene::ElementId> hit, bool tipAnew)
{
    showCursorOver(hit);
    // The cursor is updated on every call but sent only when it changes; the tooltip is sent only
    // for a new element or when forced.
    if (tipAnew || hit != m_hovered) {
        m_hovered = hit;
        const scene::PixelRect over =
            hit.has_value() ? scene::toPixels(m_game.scene().design(*hit).rect) : scene::PixelRect{};
        m_output.pointToolTip(scene::toolTip(m_game.scene(), hit), over);
    }
}

void PlaySession::showCursorOver(std::optional<scene::ElementId> hit)
{
    const std::pair<std::string_view, int> cursor{scene::cursorPicture(m_game.scene(), hit),
                                                  scene::cursorCopyScale(m_screenRatio)};
    // m_cursor starts empty, so the first call always sends a cursor.
    if (cursor != m_cursor) {
        m_cursor = cursor;
        m_output.showCursor(cursor.first, cursor.second);
    }
}

std::vector<scene::DrawStep> PlaySession::paint(std::span<const scene::PixelRect> area, double devicePixelRatio) const
{
    if (m_game.ended()) {
        return {};
    }
    // The ring is drawn only while shown; otherwise nothing is passed.
    const std::optional<scene::ElementId> ring = m_ringShown ? m_focus.current() : std::nullopt;
    return m_drawing.steps(area, devicePixelRatio, ring);
}

std::vector<scene::AccessibleButton> PlaySession::buttons() const
{
    std::vector<scene::AccessibleButton> result;
    for (const scene::ElementId element : m_focus.targets()) {
        result.push_back({element, scene::accessibleName(m_game.scene(), element),
                          scene::toPixels(m_game.scene().design(element).rect), m_focus.acts(m_game.scene(), element)});
    }
    return result;
}

} // namespace logic
