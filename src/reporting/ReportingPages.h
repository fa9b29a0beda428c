#pragma once

// The report screens: the report list of an event and the preview window
// every print action shows its report in.
namespace ReportingPages {
void Register();
} // namespace ReportingPages
