/*
 * Runs the rounds against the scene. Construction looks up every element by name and maps the
 * start picture, the exit picture and the 21 number labels to closures. formLoad fills the hunter
 * and fish reference lists and hides them. newRound poses a problem and shows a hunter at n1 and a
 * fish at somma. answer moves the hunter to the clicked number and judges it. The numbers are
 * enabled only from newRound until answer, and the start picture is disabled in that span, so
 * Game's enabled check keeps the clicks in order. Because m_clickHandlers is a std::map, clickable
 * lists elements in ascending ElementId order.
 */
#include "logic/Handlers.h"

#include "logic/Clock.h"
#include "logic/ProgramControl.h"
#include "logic/RoundState.h"
#include "logic/Rules.h"
#include "scene/SceneAccess.h"

#include <string>

namespace logic {

namespace {

// 20, the index of the last number.
constexpr int kLastPosition = Handlers::kPositionCount - 1;

// The number k of the number line is the label Label(k+1).
std::string numberLabelName(int position)
{
    // Position 0 gives "Label1"; position 20 gives "Label21".
    std::string name = "Label";
    name.append(std::to_string(position + 1));
    return name;
}

} // namespace

Handlers::Handlers(RoundState& state, scene::SceneAccess& scene, RandomSource& random, const Clock& clock,
                   ProgramControl& program)
    : m_state(state),
      m_scene(scene),
      m_random(random),
      m_clock(clock),
      m_program(program),
      m_startPicture(scene.find("Image3")),
      m_exitPicture(scene.find("Image9")),
      m_waitingFace(scene.find("Image4")),
      m_sadFace(scene.find("Image5")),
      m_happyFace(scene.find("Image6")),
      m_equalsSign(scene.find("Image7")),
      m_notEqualsSign(scene.find("Image8")),
      m_minuendText(scene.find("Label22")),
      m_minusSign(scene.find("Label23")),
      m_subtrahendText(scene.find("Label24")),
      m_answerText(scene.find("Label26")),
      m_caughtCount(scene.find("Label29")),
      m_roundsCount(scene.find("Label31"))
{
    // std::map::emplace ignores a duplicate key, so if two names resolved to the same element only
    // the first handler is kept.
    m_clickHandlers.emplace(m_startPicture, ClickHandler{Handled::NewRound, [this] { newRound(); }});
    m_clickHandlers.emplace(m_exitPicture, ClickHandler{Handled::Exit, [this] { exit(); }});
    for (int position = 0; position <= kLastPosition; ++position) {
        const scene::ElementId number = scene.find(numberLabelName(position));
        // at() checks the index against the 21 slots.
        m_numbers.at(static_cast<std::size_t>(position)) = number;
        m_clickHandlers.emplace(number, ClickHandler{Handled::Answer, [this, position] { answer(position); }});
    }
}

void Handlers::formLoad()
{
    for (int i = 0; i <= kLastPosition; ++i) {
        // Slot i of each reference list is filled from scene.find with the index i.
        m_state.cacciatore.set(i, m_scene.find("Image1", i));
    }
    for (int i = 0; i <= kLastPosition; ++i) {
        m_state.pesci.set(i, m_scene.find("Image2", i));
    }
    // The hunter above 20 is left alone: before the first round it stands there.
    for (int i = 0; i < kLastPosition; ++i) {
        m_scene.setVisible(m_state.cacciatore.at(i), false);
    }
    for (int i = 0; i <= kLastPosition; ++i) {
        m_scene.setVisible(m_state.pesci.at(i), false);
    }
    // The counts stay blank until the first round writes them.
    m_scene.setCaption(m_caughtCount, "");
    m_scene.setCaption(m_roundsCount, "");
    m_scene.setVisible(m_minusSign, false);
    m_scene.setVisible(m_waitingFace, true);
    m_scene.setVisible(m_sadFace, false);
    m_scene.setVisible(m_happyFace, false);
    m_scene.setVisible(m_equalsSign, false);
    m_scene.setVisible(m_notEqualsSign, false);
    // The numbers wait disabled for a round; the start picture is left as designed.
    setNumbersEnabled(false);
}

void Handlers::newRound()
{
    FormVariables& vars = m_state.variables;
    m_scene.setEnabled(m_startPicture, false);
    for (int i = 0; i <= kLastPosition; ++i) {
        m_scene.setVisible(m_state.cacciatore.at(i), false);
        m_scene.setVisible(m_state.pesci.at(i), false);
    }
    m_scene.setVisible(m_notEqualsSign, false);
    Count(vars.mosche);
    // The rounds count is updated before its caption is written from it.
    m_scene.setCaption(m_roundsCount, NumberText(vars.mosche));
    m_scene.setVisible(m_waitingFace, true);
    m_scene.setVisible(m_sadFace, false);
    m_scene.setVisible(m_happyFace, false);
    setNumbersEnabled(true);
    m_scene.setCaption(m_answerText, "");
    // PoseProblem fills vars from the random source and the clock reading, and the captions and
    // the hunter and fish shown below are read from vars, so they must follow this call.
    PoseProblem(vars, m_random, m_clock.secondsSinceMidnight());
    m_scene.setCaption(m_minuendText, NumberText(vars.n1));
    m_scene.setCaption(m_subtrahendText, NumberText(vars.n2));
    m_scene.setVisible(m_state.cacciatore.at(ReferenceList::indexFrom(vars.n1)), true);
    m_scene.setVisible(m_state.pesci.at(ReferenceList::indexFrom(vars.somma)), true);
    m_scene.setVisible(m_minusSign, true);
    m_scene.setVisible(m_equalsSign, true);
}

void Handlers::exit()
{
    m_program.endProgram();
}

void Handlers::answer(int position)
{
    const FormVariables& vars = m_state.variables;
    const scene::ElementId clicked = m_numbers.at(static_cast<std::size_t>(position));

    m_scene.setEnabled(m_startPicture, true);
    // The hunter at n1 is hidden before the one at position is shown, so when position equals n1
    // that hunter ends visible.
    m_scene.setVisible(m_state.cacciatore.at(ReferenceList::indexFrom(vars.n1)), false);
    m_scene.setVisible(m_state.cacciatore.at(position), true);
    m_scene.setVisible(m_state.pesci.at(ReferenceList::indexFrom(vars.somma)), true);
    // Every number, "0" included, is written after the equals sign.
    m_scene.setCaption(m_answerText, m_scene.caption(clicked));
    setNumbersEnabled(false);
    // The clicked label's caption is judged, not its position: clicking Label6, position 5,
    // compares that label's text with somma.
    if (JudgeAnswer(m_scene.caption(clicked), vars.somma)) {
        showRightOutcome();
    } else {
        showWrongOutcome();
    }
}

Handled Handlers::click(scene::ElementId element)
{
    const auto handler = m_clickHandlers.find(element);
    if (handler == m_clickHandlers.end()) {
        return Handled::Nothing;
    }
    // The handler runs before its kind is returned; an exception leaves here and reaches
    // Game::guarded.
    handler->second.run();
    return handler->second.kind;
}

std::vector<scene::ElementId> Handlers::clickable() const
{
    std::vector<scene::ElementId> elements;
    for (const auto& handler : m_clickHandlers) {
        elements.push_back(handler.first);
    }
    return elements;
}

void Handlers::setNumbersEnabled(bool enabled)
{
    for (const scene::ElementId number : m_numbers) {
        m_scene.setEnabled(number, enabled);
    }
}

void Handlers::showRightOutcome()
{
    // The caught count grows only on a right answer.
    Count(m_state.variables.cattura);
    m_scene.setCaption(m_caughtCount, NumberText(m_state.variables.cattura));
    m_scene.setVisible(m_waitingFace, false);
    m_scene.setVisible(m_sadFace, false);
    m_scene.setVisible(m_happyFace, true);
    m_scene.setVisible(m_equalsSign, true);
}

void Handlers::showWrongOutcome()
{
    m_scene.setVisible(m_waitingFace, false);
    m_scene.setVisible(m_sadFace, true);
    m_scene.setVisible(m_happyFace, false);
    m_scene.setVisible(m_equalsSign, false);
    // The not-equals sign shown here is hidden again by the next newRound.
    m_scene.setVisible(m_notEqualsSign, true);
}

} // namespace logic
