#include "logic/Handlers.h"

#include "logic/Clock.h"
#include "logic/ProgramControl.h"
#include "logic/RoundState.h"
#include "logic/Rules.h"
#include "scene/SceneAccess.h"

#include <algorithm>
#include <string>

namespace logic {

namespace {

constexpr int kLastPosition = 20; // positions on the number line run 0..20

std::string labelName(int number)
{
    return "Label" + std::to_string(number);
}

} // namespace

Handlers::Handlers(RoundState& state, scene::SceneAccess& scene, RandomSource& random, const Clock& clock,
                   ProgramControl& program)
    : m_state(state),
      m_scene(scene),
      m_random(random),
      m_clock(clock),
      m_program(program),
      m_image3(scene.find("Image3")),
      m_image4(scene.find("Image4")),
      m_image5(scene.find("Image5")),
      m_image6(scene.find("Image6")),
      m_image7(scene.find("Image7")),
      m_image8(scene.find("Image8")),
      m_image9(scene.find("Image9")),
      m_label22(scene.find("Label22")),
      m_label23(scene.find("Label23")),
      m_label24(scene.find("Label24")),
      m_label26(scene.find("Label26")),
      m_label29(scene.find("Label29")),
      m_label31(scene.find("Label31"))
{
    for (int number = 1; number <= kNumberCount; ++number) {
        m_numbers[static_cast<std::size_t>(number - 1)] = scene.find(labelName(number));
    }
}

void Handlers::formLoad()
{
    for (int i = 0; i <= kLastPosition; ++i) {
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
    m_scene.setCaption(m_label29, "");
    m_scene.setCaption(m_label31, "");
    m_scene.setVisible(m_label23, false);
    m_scene.setVisible(m_image4, true);
    m_scene.setVisible(m_image5, false);
    m_scene.setVisible(m_image6, false);
    m_scene.setVisible(m_image7, false);
    m_scene.setVisible(m_image8, false);
    setNumbersEnabled(false);
}

void Handlers::newRound()
{
    FormVariables& vars = m_state.variables;
    m_scene.setEnabled(m_image3, false);
    for (int i = 0; i <= kLastPosition; ++i) {
        m_scene.setVisible(m_state.cacciatore.at(i), false);
        m_scene.setVisible(m_state.pesci.at(i), false);
    }
    m_scene.setVisible(m_image8, false);
    Count(vars.mosche);
    m_scene.setCaption(m_label31, NumberText(vars.mosche));
    m_scene.setVisible(m_image4, true);
    m_scene.setVisible(m_image5, false);
    m_scene.setVisible(m_image6, false);
    setNumbersEnabled(true);
    m_scene.setCaption(m_label26, "");
    PoseProblem(vars, m_random, m_clock.secondsSinceMidnight());
    m_scene.setCaption(m_label22, NumberText(vars.n1));
    m_scene.setCaption(m_label24, NumberText(vars.n2));
    m_scene.setVisible(m_state.cacciatore.at(ReferenceList::indexFrom(vars.n1)), true);
    m_scene.setVisible(m_state.pesci.at(ReferenceList::indexFrom(vars.somma)), true);
    m_scene.setVisible(m_label23, true);
    m_scene.setVisible(m_image7, true);
}

void Handlers::exit()
{
    m_program.endProgram();
}

void Handlers::answer(int labelNumber)
{
    const FormVariables& vars = m_state.variables;
    const scene::ElementId clicked = m_numbers.at(static_cast<std::size_t>(labelNumber - 1));
    const int position = labelNumber - 1;

    m_scene.setEnabled(m_image3, true);
    m_scene.setVisible(m_state.cacciatore.at(ReferenceList::indexFrom(vars.n1)), false);
    m_scene.setVisible(m_state.cacciatore.at(position), true);
    m_scene.setVisible(m_state.pesci.at(ReferenceList::indexFrom(vars.somma)), true);
    // Every number, "0" included, is written after the equals sign.
    m_scene.setCaption(m_label26, m_scene.caption(clicked));
    setNumbersEnabled(false);
    if (JudgeAnswer(m_scene.caption(clicked), vars.somma)) {
        showRightOutcome();
    } else {
        showWrongOutcome();
    }
}

bool Handlers::hasClickHandler(scene::ElementId element) const
{
    return element == m_image3 || element == m_image9 ||
           std::find(m_numbers.begin(), m_numbers.end(), element) != m_numbers.end();
}

void Handlers::click(scene::ElementId element)
{
    if (element == m_image3) {
        newRound();
    } else if (element == m_image9) {
        exit();
    } else if (const auto* number = std::find(m_numbers.begin(), m_numbers.end(), element); number != m_numbers.end()) {
        answer(static_cast<int>(number - m_numbers.begin()) + 1);
    }
}

void Handlers::setNumbersEnabled(bool enabled)
{
    for (const scene::ElementId number : m_numbers) {
        m_scene.setEnabled(number, enabled);
    }
}

void Handlers::showRightOutcome()
{
    Count(m_state.variables.cattura);
    m_scene.setCaption(m_label29, NumberText(m_state.variables.cattura));
    m_scene.setVisible(m_image4, false);
    m_scene.setVisible(m_image5, false);
    m_scene.setVisible(m_image6, true);
    m_scene.setVisible(m_image7, true);
}

void Handlers::showWrongOutcome()
{
    m_scene.setVisible(m_image4, false);
    m_scene.setVisible(m_image5, true);
    m_scene.setVisible(m_image6, false);
    m_scene.setVisible(m_image7, false);
    m_scene.setVisible(m_image8, true);
}

} // namespace logic
