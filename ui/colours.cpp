/*
 * Chooses the colour scheme and applies its normal attribute. InitColours must come before the
 * first UseNormalAttr, which overwrites the attribute that InitColours records.
 */
#include "ui/colours.h"

namespace payroll {

void InitColours(Ui& ui) {
  const Console& console = ui.Console();
  ui.SetColours(console.Monochrome() ? kMonochromeScheme : kColourAdapterScheme,
                console.TextAttr());
}

void UseNormalAttr(Ui& ui) {
  ui.Console().SetTextAttr(ui.Colours().NormalAttr);
}

}  // namespace payroll
