#pragma once

#include "Currency.h"

#include <QString>

struct AssignCandidate;

// The assign dialog's filter on the professionals of a category: an average
// price condition (an operator, an amount and optionally a unit) and up to
// two specialty texts joined by "AND" or "OR". Texts are compared as plain
// text, letter case ignored; a condition on a missing value never holds.
struct ProfessionalFilter
{
    QString priceOperator; // "<", ">", "=", "<=", ">="; empty: no price condition
    Currency amount;
    QString unit;          // with a price condition: the unit the price must be in
    QString specialty1;    // empty: no specialty condition (the second is ignored)
    QString specialty2;
    QString logic;         // how the two specialties join: "AND", "OR" or empty
    bool priceAndSpecialties = true; // the price condition joins the specialties with "And" (else "Or")

    bool matches(const AssignCandidate &candidate) const;
};
