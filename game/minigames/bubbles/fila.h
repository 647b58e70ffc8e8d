// Fila: one row of the ice-bubble field; its children are the row's bubbles. A row
// whose bubbles have all left it (fallen under "Basura" or destroyed) removes itself.
#pragma once

#include "toy/scene/behaviour.h"

class Fila : public toy::Behaviour {
    TOY_TYPE(Fila)

public:
    void onUpdate() override;
};
