#pragma once
// The register's dictionary pickers: department (rOtd), post (rDol), speciality (rSpec),
// educational institution (Ucheb) and country (Strana), and the staff-schedule position picker
// that the post picker opens in row mode. Each Select... is the caller's side of the protocol
// (results emptied, the dictionary prepared, the picker opened, the dictionary given back); the
// caller then shows the result.
//
// Results, filter mode / row mode:
//   SelectOtd     cOtdFilter, OtdFilter              / cOtd, Otd
//   SelectDol     cDolFilter, DolFilter "name (group)" / cDol, Dol "name (group)", CodPosVse,
//                                                      cGrupDol, Status, cSpec1..cSpec5, then
//                                                      SelectShtat: cOtd, cVidOtd, Otd
//   SelectSpec    cSpecFilter, SpecFilter "name (group)" / cSpec, Spec, or with UchRegim
//                                                      cSpecUch, SpecUch (filter mode wins)
//   SelectUcheb   cUchebFilter, UchebFilter trimmed  / cUcheb, Ucheb trimmed
//   SelectStrana  row mode only: cStrana, Strana
// Every "Выбрать" of these five sets ModiKarta.
#include "platform/core/value.h"
#include "platform/data/variables.h"
#include "register/pickers/picker.h"

namespace pickers {

const PickerSection& SelectOtdSection();
const PickerSection& SelectDolSection();
const PickerSection& SelectSpecSection();
const PickerSection& SelectUchebSection();
const PickerSection& SelectStranaSection();
const PickerSection& SelectShtatSection();

// extra: the caller's own condition on the dictionary's rows (the speciality pickers of the
// editors leave out specialities of education, for instance).
void SelectOtd(bool filterMode, data::Cursor::Predicate extra = {});
void SelectDol(bool filterMode, data::Cursor::Predicate extra = {});
// uchRegim: row mode fills the planned-training speciality (cSpecUch, SpecUch).
void SelectSpec(bool filterMode, bool uchRegim = false, data::Cursor::Predicate extra = {});
void SelectUcheb(bool filterMode, data::Cursor::Predicate extra = {});
// Always row mode; Filter is not looked at. Returns cStrana and the trimmed Strana as left.
data::Record SelectStrana(data::Cursor::Predicate extra = {});

// The staff-schedule position picker for a post: Shtat restricted to the rows of cDol in the
// table's own order, related to rDol and rOtd for display; "Выбрать" sets cOtd, cVidOtd and Otd
// (0, 0 and empty without a row), Esc leaves them as they were. Shtat, rDol and rOtd are given
// back as they were.
void SelectShtat(const core::Value& cDol);

// The label of a post's group (aStatusDol) or a speciality's group (aStatusSpec); empty for 0.
QString StatusDolText(int status);
QString StatusSpecText(int status);
// A post or speciality as the results show it: the trimmed name, a blank and the group label in
// parentheses ("Врач-терапевт (Врачи)", "Уборщица ()" for group 0).
QString NameWithGroup(const QString& name, const QString& groupLabel);

// The variables the pickers fill that DeclareRegisterVariables does not declare (the row
// variables above, cUchebFilter and UchebFilter), as numbers 0 and empty texts; the register's
// module declares them with its own.
void DeclarePickerVariables(data::Variables& v);

}  // namespace pickers
