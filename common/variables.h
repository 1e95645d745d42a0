#pragma once
// The public variables of the base dialogs: the rescaling factors and the screen's proportions.
// They live in the run's variables store (expressions see them as m.kH ...); the owner of the
// run state hands that store over with SetCommonVariables.
#include "platform/data/variables.h"

// The store the variables below live in: the one set, else one of common's own with the
// declarations below (a program or test that has no run state).
data::Variables& CommonVariables();
void SetCommonVariables(data::Variables* store);  // nullptr: back to common's own store
// kHeight, kWidth, kH, kW, OkKoefHW, R800x600, LoadFormEvent.
void DeclareCommonVariables(data::Variables& v);
// The main window back to none and every variable above back to its initial value, in
// common's own store (the run state resets the store it handed over itself).
void ResetCommonRunState();

// Current scale factors (1 and 1 at start).
inline constexpr data::Var<double> kHeight{"kHeight", &CommonVariables};
inline constexpr data::Var<double> kWidth{"kWidth", &CommonVariables};
// Stored factors: read from the local settings at start, overwritten by every recomputation.
inline constexpr data::Var<double> kH{"kH", &CommonVariables};
inline constexpr data::Var<double> kW{"kW", &CommonVariables};
// When true every recomputation takes kH and kW instead of the window's own proportions.
inline constexpr data::Var<bool> OkKoefHW{"OkKoefHW", &CommonVariables};
// A screen at least 4:3 wide: font sizes follow the vertical factor, otherwise the horizontal one.
inline constexpr data::Var<bool> R800x600{"R800x600", &CommonVariables};
// True only while a dialog is being enlarged at its opening, so that its layout keeps the factors.
inline constexpr data::Var<bool> LoadFormEvent{"LoadFormEvent", &CommonVariables};
