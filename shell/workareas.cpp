#include "shell/workareas.h"

const std::vector<WorkArea>& SharedWorkAreas() {
    static const std::vector<WorkArea> areas = {
        {1, "RecvLpu", ""},
        {2, "Max", ""},
        {4, "rDol", "cDol"},
        {5, "rOtd", "cOtd"},
        {6, "rSpec", "cSpec"},
        {7, "rPrich", "cPrichina"},
        {8, "Ucheb", "cUcheb"},
        {9, "Lorvek", "Fio"},
        {10, "Shtat", ""},
        {11, "VidNagr", "cVidNagr"},
        {12, "Nagrad", "cPrsnl"},
        {13, "FedSpcDp", "cFedSpcDp"},
        {14, "FedUcheb", "cFedUcheb"},
        {15, "FedSpec", "cFedSpec"},
        {16, "Diplom", "cPrsnl"},
        {17, "PosleVuz", "cPrsnl"},
        {18, "Sertif", "cPrsnl"},
        {19, "Povish", "cPrsnl"},
        {20, "Kateg", "cPrsnl"},
        {21, "PerePodg", "cPrsnl"},
        {22, "LichDelo", "cPrsnl"},
        {23, "Zarpl", "cPrsnl"},
        {24, "FedDol", "cFedDol"},
        {25, "FedOtd", "cFedOtd"},
        {26, "Region", "cRegion"},
        {27, "Strana", "cStrana"},
        {30, "sOtd", "Otd"},
        {33, "sDol", "Dol"},
        {34, "sUcheb", "Ucheb"},
        {35, "sSpec", "Spec"},
        {36, "FrmrProfObr", "cPrsnl"},
        {37, "FrmrSpecObr", "cSpecObr"},
        {38, "FrmrSpecDop", "cSpecDop"},
        {39, "FrmrKvalifObr", "cKvalifObr"},
        {40, "FrmrVuzSuz", "cVuzSuz"},
        {41, "FrmrRegion", "cRegion"},
        {42, "FrmrPosleVuz", "cPrsnl"},
        {43, "FrmrDopProfObr", "cPrsnl"},
        {44, "FrmrSertif", "cPrsnl"},
        {45, "FrmrKateg", "cPrsnl"},
        {46, "FrmrAkkred", "cPrsnl"},
        {47, "FrmrLichDelo", "cPrsnl"},
        {48, "FrmrPrichUvol", "cPrichUvol"},
        {49, "FrmrDol", "cDolFrmr"},
        {50, "FrmrAdres", "cPrsnl"},
        {51, "FrmrNaukaOtr", "cNaukaOtr"},
        {52, "FrmrNaukaSpec", "cNaukaSpec"},
        {53, "FrmrObshObraz", "cPrsnl"},
        {54, "ZaprosFrmr", ""},
        {55, "FrmrOtd", "OtdOid"},
        {56, "FrmrNeIspol", "cPrsnl"},
        {57, "FrmrShtt", ""},
    };
    return areas;
}

const WorkArea* FindWorkArea(const QString& table) {
    for (const auto& a : SharedWorkAreas())
        if (a.table.compare(table, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}
