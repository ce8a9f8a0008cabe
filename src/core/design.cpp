// The numeric field of the design record.
#include "design.h"

#include "number_text.h"

void NumberField::put(float v)
{
    stored = v;
    char buf[100];
    formatted = formatFieldNumber(v, buf);
    text = formatted;
}

void NumberField::clear()
{
    stored = 0.0f;
    formatted.clear();
    text.clear();
}

float NumberField::value() const
{
    return fieldReading(text == formatted, text.c_str(), stored);
}

int classIndex(int kluokka, int pluokka)
{
    if (kluokka < 1 || kluokka > 6 || pluokka < 1 || pluokka > 4)
        return -1;
    return (pluokka - 1) * 6 + (kluokka - 1);
}
