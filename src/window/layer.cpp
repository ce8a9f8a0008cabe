// The table fill of the window.
#include "layer.h"

#include "PP_Input_Choice.h"
#include "PlWindow.h"
#include "design.h"
#include "table_fill.h"

int designClassIndex(const PlWindow* window)
{
    return classIndex(window->kluokka, window->pluokka);
}

void taytaKentat(PlWindow* window)
{
    if (designClassIndex(window) < 0)
        return;
    window->trackChanges = 0;
    window->applyMaterDefaults = 0;

    const int kluokka = window->kluokka;
    const int pluokka = window->pluokka;
    window->compute([=](Design& d) { fillDesign(d, kluokka, pluokka); }, true);
    // Every choice shows the beginning of its label, and what was typed into
    // it before the fill is no longer an edit.
    for (PP_Input_Choice* choice : {window->layer1, window->layer2, window->layer3, window->layer4,
                                    window->layer5, window->mater1, window->mater2, window->mater3,
                                    window->mater4, window->mater5}) {
        choice->input()->clear_changed();
        choice->input()->position(0, 0);
    }

    window->trackChanges = 1;
    window->applyMaterDefaults = 1;
}
