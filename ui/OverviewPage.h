#pragma once

#include "ui/GroupedForm.h"
#include "ui/PageContext.h"

class FormSection;
class ModuleRow;

// The detail view for the overview: the application, the permission banner while access is
// missing, and one row per module with its switch.
class OverviewPage : public GroupedForm {
    Q_OBJECT
public:
    explicit OverviewPage(const PageContext& context, QWidget* parent = nullptr);

    FormSection* bannerSection() const { return bannerSection_; }
    // The module row of `page`, or nothing when the overview has none.
    ModuleRow* row(Page page) const;

private:
    FormSection* bannerSection_;
};
