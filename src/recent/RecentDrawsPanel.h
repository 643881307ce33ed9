#pragma once

#include <QObject>
#include <array>
#include <vector>

#include "recent/RecentDraws.h"

class QGroupBox;
class QLabel;

// The labels of the recent draws frame (Frame2): the 31 rows Label6(k), the hidden marker
// template LabelXX(0), the markers LabelXX(1..) and the "X" (Label17) that removes them. The
// rows' texts come from a RecentDraws model; a click on a row marks what the other rows share
// with it.
class RecentDrawsPanel : public QObject {
    Q_OBJECT
public:
    RecentDrawsPanel(QGroupBox* frame, const RecentDraws& model);

    // Rewrites the caption, the row texts and tooltips from the model. Markers, colours and
    // backgrounds stay as they are.
    void ShowRows();
    // The grey ramp: row k in RGB(8k,8k,8k), not bold, transparent.
    void ApplyRamp();
    // A click on row c: rebuilds every marker and makes row c stand out on white.
    void MarkRow(int c);
    // "X": removes the markers and restores the ramp.
    void ClearMarkers();
    // A small sign just after the caption's date while the latest update of the draws has
    // failed, with tooltip as its tooltip; none when tooltip is empty.
    void ShowUpdateWarning(const QString& tooltip);
    QLabel* UpdateSign() const { return m_updateSign; }

    QLabel* Row(int k) const { return m_rows[static_cast<size_t>(k)]; }
    const std::vector<QLabel*>& Markers() const { return m_markers; }
    // Left edge, in frame pixels, of a 1-based character column of row k: measured on the
    // row's own text in its own font, so the markers sit on the digits in whatever fixed face
    // the machine substitutes for the row font.
    int ColumnLeft(int row, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* m_frame;
    const RecentDraws& m_model;
    std::array<QLabel*, RecentDraws::kRows> m_rows{};
    QLabel* m_template = nullptr;
    QLabel* m_x = nullptr;
    QLabel* m_updateSign = nullptr;
    std::vector<QLabel*> m_markers;
};
