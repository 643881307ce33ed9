#pragma once

#include <QGroupBox>
#include <array>

class QLabel;
class QRadioButton;
class QWidget;

// The middle frame "Πληροφορίες": the excluded counts, the columns and cost of the full system
// and of the standard systems, and the price of one column. The saved columns and the
// generator's options sit in its lower white box.
class InfoPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit InfoPanel(QWidget* parent);

    // Label14(0)..Label14(7): full system columns and cost, first code columns and cost, second
    // code columns and cost, excluded main and joker numbers.
    QLabel* Figure(int i) const { return m_figures[static_cast<size_t>(i)]; }
    void SetFigure(int i, const QString& text);
    // "0" in the six system figures (Label14(0..5)).
    void ZeroSystemFigures();
    // "0" in all eight figures.
    void ZeroAllFigures();
    // Label13(12): the price of one column, "0,30€".
    QLabel* PriceLabel() const { return m_price; }
    // Label13(1): the cost heading.
    QLabel* CostHeading() const { return m_costHeading; }
    QLabel* Caption(int i) const;  // Label13(i)
    QWidget* StandardBlock() const { return m_standardBlock; }
    QRadioButton* Option(int i) const { return m_options[static_cast<size_t>(i)]; }
    // The lower white box, for the saved columns and the generator's options.
    QWidget* LowerBox() const { return m_lowerBox; }

private:
    std::array<QLabel*, 8> m_figures{};
    std::array<QRadioButton*, 3> m_options{};
    QLabel* m_price = nullptr;
    QLabel* m_costHeading = nullptr;
    QWidget* m_standardBlock = nullptr;
    QWidget* m_lowerBox = nullptr;
};
