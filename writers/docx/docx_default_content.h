#pragma once

// The fixed content every Word document of the writer carries: one font
// (Times New Roman) in the font table, the four styles "Normal" (a),
// "Default Paragraph Font" (a0), "Normal Table" (a1) and "Table Grid" (a3),
// and three settings (hidden spelling and grammar errors, space for
// underline). Written into the parts the package holds; a missing part is
// skipped.

class CDocxPackage;

void WriteDefaultContent(CDocxPackage& package);
