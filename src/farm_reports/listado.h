#pragma once
#include <memory>

#include "form.h"
#include "listados.h"

namespace Ui {
class Listado;
}

// A read-only listing of one catalogue table: its rows in a grid, their count
// and summed value, and the printed listing. Filled on every activation.
class Listado : public Form {
    Q_OBJECT
public:
    Listado(const listings::Listing& listing, QWidget* parent);
    ~Listado() override;

    void reject() override;

protected:
    void onActivate() override;

private:
    void fill();
    void print();

    std::unique_ptr<Ui::Listado> ui;
    const listings::Listing& listing_;
};

class r_inventario : public Listado {
    Q_OBJECT
public:
    explicit r_inventario(QWidget* parent = nullptr) : Listado(listings::herramientas(), parent) {}
};

class r_listaempleados : public Listado {
    Q_OBJECT
public:
    explicit r_listaempleados(QWidget* parent = nullptr) : Listado(listings::empleados(), parent) {}
};

class r_alimentos : public Listado {
    Q_OBJECT
public:
    explicit r_alimentos(QWidget* parent = nullptr) : Listado(listings::alimentos(), parent) {}
};

class r_invdrogas : public Listado {
    Q_OBJECT
public:
    explicit r_invdrogas(QWidget* parent = nullptr) : Listado(listings::drogas(), parent) {}
};
