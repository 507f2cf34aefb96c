import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import org.kde.kirigami 2.20 as Kirigami

Kirigami.FormLayout {
    // Bound to the "kind" entry of config/main.xml by the cfg_ prefix.
    property string cfg_kind

    QQC2.ComboBox {
        Kirigami.FormData.label: "Widget:"
        textRole: "text"
        valueRole: "kind"
        model: [
            { text: "Review garden", kind: "BrenvoGarden" },
            { text: "Streak & due", kind: "BrenvoStreak" }
        ]
        currentIndex: Math.max(0, indexOfValue(cfg_kind))
        onActivated: cfg_kind = currentValue
    }
}
