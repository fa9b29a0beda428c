#pragma once

#include "guests/ImportGrid.h"
#include "guests/ImportMapping.h"

// An import grid of families: a first and a last name a row, both mapped.
inline ImportGrid GuestGrid(int rows)
{
    std::vector<DelimitedText::Record> records;
    for (int i = 0; i < rows; ++i)
        records.push_back({QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i)});
    ImportGrid grid;
    grid.load(records);
    grid.setCell(ImportGrid::MappingRow, 1, ImportMapping::Target::FirstName);
    grid.setCell(ImportGrid::MappingRow, 2, ImportMapping::Target::LastName);
    grid.numberRows(ImportGrid::FirstFileRow);
    return grid;
}
